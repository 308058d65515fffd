// Each literal holds the code page 932 bytes of the readable text in the
// comment above it. Literals are split where a hex digit follows an escape,
// so that the escape ends where intended.

#include "model/Messages.h"

// Confirmations, notices and errors.
// 古い作図を消してもいいですか
const char* const OnOpenMakeSure = "\x8C\xC3\x82\xA2\x8D\xEC\x90}\x82\xF0\x8F\xC1\x82\xB5\x82\xC4\x82\xE0\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9";
// 終了する前に保存しますか
const char* const OnCloseMakeSure = "\x8FI\x97\xB9\x82\xB7\x82\xE9\x91O\x82\xC9\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB7\x82\xA9";
// ハイライトしている要素のデータを\nCSVファイルに保存します。
const char* const OnSaveCsvMakeSure = "\x83n\x83" "C\x83\x89\x83" "C\x83g\x82\xB5\x82\xC4\x82\xA2\x82\xE9\x97v\x91" "f\x82\xCC\x83" "f\x81[\x83^\x82\xF0\x0A" "CSV\x83t\x83@\x83" "C\x83\x8B\x82\xC9\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB7\x81" "B";
// スライドショーは終了しました。
const char* const EndSlideShow = "\x83X\x83\x89\x83" "C\x83h\x83V\x83\x87\x81[\x82\xCD\x8FI\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B";
// %d 行　：　型が不正です。
const char* const OnPrefixSyntaxError = "%d \x8Ds\x81@\x81" "F\x81@\x8C^\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\x81" "B";
// %d 行　：　途中で切れているので読み込めませんでした。
const char* const UnfinishedStatement = "%d \x8Ds\x81@\x81" "F\x81@\x93r\x92\x86\x82\xC5\x90\xD8\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x82\xCC\x82\xC5\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// 関数が正しくありません。
const char* const InvalidGraphInput = "\x8A\xD6\x90\x94\x82\xAA\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// Plumtreeについて
const char* const AboutCaption = "Plumtree\x82\xC9\x82\xC2\x82\xA2\x82\xC4";
// 次の画像を読み込めませんでした。
const char* const PicturesLeftOut = "\x8E\x9F\x82\xCC\x89\xE6\x91\x9C\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// 次の画像は、いっしょに表示するには大きすぎます。
const char* const PicturesTooLarge = "\x8E\x9F\x82\xCC\x89\xE6\x91\x9C\x82\xCD\x81" "A\x82\xA2\x82\xC1\x82\xB5\x82\xE5\x82\xC9\x95\x5C\x8E\xA6\x82\xB7\x82\xE9\x82\xC9\x82\xCD\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81" "B";
// 次の画像は、読むのに時間がかかりすぎたので読みませんでした。
const char* const PicturesTooSlow = "\x8E\x9F\x82\xCC\x89\xE6\x91\x9C\x82\xCD\x81" "A\x93\xC7\x82\xDE\x82\xCC\x82\xC9\x8E\x9E\x8A\xD4\x82\xAA\x82\xA9\x82\xA9\x82\xE8\x82\xB7\x82\xAC\x82\xBD\x82\xCC\x82\xC5\x93\xC7\x82\xDD\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// 読み込みを止めたので、%d個の画像を読みませんでした。画像は文書に残っています。
const char* const PicturesStopped = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xF0\x8E\x7E\x82\xDF\x82\xBD\x82\xCC\x82\xC5\x81" "A%d\x8C\xC2\x82\xCC\x89\xE6\x91\x9C\x82\xF0\x93\xC7\x82\xDD\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B\x89\xE6\x91\x9C\x82\xCD\x95\xB6\x8F\x91\x82\xC9\x8E" "c\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B";
// 画像を読むプログラムを起動できなかったので、画像を表示できません。画像は文書に残っています。探した場所：
const char* const DecoderNotStarted = "\x89\xE6\x91\x9C\x82\xF0\x93\xC7\x82\xDE\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xF0\x8BN\x93\xAE\x82\xC5\x82\xAB\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x82\xCC\x82\xC5\x81" "A\x89\xE6\x91\x9C\x82\xF0\x95\x5C\x8E\xA6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\x89\xE6\x91\x9C\x82\xCD\x95\xB6\x8F\x91\x82\xC9\x8E" "c\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\x92T\x82\xB5\x82\xBD\x8F\xEA\x8F\x8A\x81" "F";
// （このプログラムの場所が分かりません）
const char* const DecoderNotFound = "\x81i\x82\xB1\x82\xCC\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xCC\x8F\xEA\x8F\x8A\x82\xAA\x95\xAA\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81j";
// 画像を読んでいます（%d / %d）
const char* const ReadingPictures = "\x89\xE6\x91\x9C\x82\xF0\x93\xC7\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB7\x81i%d / %d\x81j";
// ほかに%d件あります。
const char* const MoreLines = "\x82\xD9\x82\xA9\x82\xC9%d\x8C\x8F\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81" "B";
// %sを上書きしてもいいですか
const char* const OverwriteMakeSure = "%s\x82\xF0\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xC4\x82\xE0\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9";
// %sに保存できませんでした。
const char* const FileNotWritten = "%s\x82\xC9\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// %sを開けませんでした。
const char* const FileNotRead = "%s\x82\xF0\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// %sは作図のファイルではありません。
const char* const NotADrawing = "%s\x82\xCD\x8D\xEC\x90}\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B";
// %sは大きすぎて開けませんでした。
const char* const DocumentTooLarge = "%s\x82\xCD\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xC4\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// メモリが足りないので、この操作をやめました。
const char* const OutOfMemory = "\x83\x81\x83\x82\x83\x8A\x82\xAA\x91\xAB\x82\xE8\x82\xC8\x82\xA2\x82\xCC\x82\xC5\x81" "A\x82\xB1\x82\xCC\x91\x80\x8D\xEC\x82\xF0\x82\xE2\x82\xDF\x82\xDC\x82\xB5\x82\xBD\x81" "B";
// その名前は使えません。
const char* const NameRefused = "\x82\xBB\x82\xCC\x96\xBC\x91" "O\x82\xCD\x8E" "g\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81" "B";

// Announcements of incidences and tangencies; each %s is a point name
// (a circle is named by its centre point).
// (*^_^*) この直線は点%sをとおります。
const char* const IncidentMsg = "(*^_^*) \x82\xB1\x82\xCC\x92\xBC\x90\xFC\x82\xCD\x93_%s\x82\xF0\x82\xC6\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) この円は点%sをとおります。
const char* const IncidentMsgC = "(*^_^*) \x82\xB1\x82\xCC\x89~\x82\xCD\x93_%s\x82\xF0\x82\xC6\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 点%sはこの直線をとおります。
const char* const IncidentMsgPL = "(*^_^*) \x93_%s\x82\xCD\x82\xB1\x82\xCC\x92\xBC\x90\xFC\x82\xF0\x82\xC6\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 点%sは直線%s%sをとおります。
const char* const IncidentMsgPLAB = "(*^_^*) \x93_%s\x82\xCD\x92\xBC\x90\xFC%s%s\x82\xF0\x82\xC6\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 点%sはこの円をとおります。
const char* const IncidentMsgPC = "(*^_^*) \x93_%s\x82\xCD\x82\xB1\x82\xCC\x89~\x82\xF0\x82\xC6\x82\xA8\x82\xE8\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) この直線は円%sと接します。
const char* const TangentMsgLC = "(*^_^*) \x82\xB1\x82\xCC\x92\xBC\x90\xFC\x82\xCD\x89~%s\x82\xC6\x90\xDA\x82\xB5\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 直線%s%sは円%sと接します。
const char* const TangentMsgLCAB = "(*^_^*) \x92\xBC\x90\xFC%s%s\x82\xCD\x89~%s\x82\xC6\x90\xDA\x82\xB5\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 円%sはこの直線と接します。
const char* const TangentMsgCL = "(*^_^*) \x89~%s\x82\xCD\x82\xB1\x82\xCC\x92\xBC\x90\xFC\x82\xC6\x90\xDA\x82\xB5\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 円%sは直線%s%sと接します。
const char* const TangentMsgCLAB = "(*^_^*) \x89~%s\x82\xCD\x92\xBC\x90\xFC%s%s\x82\xC6\x90\xDA\x82\xB5\x82\xDC\x82\xB7\x81" "B";
// (*^_^*) 円%sは円%sと接します。
const char* const TangentMsgCC = "(*^_^*) \x89~%s\x82\xCD\x89~%s\x82\xC6\x90\xDA\x82\xB5\x82\xDC\x82\xB7\x81" "B";

// Menu titles.
// ファイル(&F)
const char* const MenuFile = "\x83t\x83@\x83" "C\x83\x8B(&F)";
// 編集(&E)
const char* const MenuEdit = "\x95\xD2\x8FW(&E)";
// モード(&M)
const char* const MenuMode = "\x83\x82\x81[\x83h(&M)";
// スライドショー(&D)
const char* const MenuSlideShow = "\x83X\x83\x89\x83" "C\x83h\x83V\x83\x87\x81[(&D)";
// アピアランス(&A)
const char* const MenuAppear = "\x83" "A\x83s\x83" "A\x83\x89\x83\x93\x83X(&A)";

// File menu.
// 新規(&N)\tCtrl+N
const char* const MenuFileNew = "\x90V\x8BK(&N)\x09" "Ctrl+N";
// 開く(&O)\tCtrl+O
const char* const MenuFileOpen = "\x8AJ\x82\xAD(&O)\x09" "Ctrl+O";
// 保存(&S)\tCtrl+S
const char* const MenuFileSave = "\x95\xDB\x91\xB6(&S)\x09" "Ctrl+S";
// データ保存\tShift+Ctrl+S
const char* const MenuFileSaveCsv = "\x83" "f\x81[\x83^\x95\xDB\x91\xB6\x09Shift+Ctrl+S";
// 画像保存
const char* const MenuFileSaveBmp = "\x89\xE6\x91\x9C\x95\xDB\x91\xB6";
// ログ保存
const char* const MenuFileLogfile = "\x83\x8D\x83O\x95\xDB\x91\xB6";
// 印刷(&P)\tCtrl+P
const char* const MenuFilePrint = "\x88\xF3\x8D\xFC(&P)\x09" "Ctrl+P";
// ページ設定
const char* const MenuFilePrintSetup = "\x83y\x81[\x83W\x90\xDD\x92\xE8";
// 印刷プレビュー
const char* const MenuFilePrintPreview = "\x88\xF3\x8D\xFC\x83v\x83\x8C\x83r\x83\x85\x81[";
// Plumtreeについて(&A)
const char* const MenuFileAbout = "Plumtree\x82\xC9\x82\xC2\x82\xA2\x82\xC4(&A)";
// 終了(&Q)\tCtrl+Q
const char* const MenuFileQuit = "\x8FI\x97\xB9(&Q)\x09" "Ctrl+Q";

// Edit menu; MenuEditSourceTitle also titles the script and angle dialogs.
// 戻す(&U)\tCtrl+Z
const char* const MenuEditUndo = "\x96\xDF\x82\xB7(&U)\x09" "Ctrl+Z";
// 進める(&R)\tCtrl+Y
const char* const MenuEditRedo = "\x90i\x82\xDF\x82\xE9(&R)\x09" "Ctrl+Y";
// 次のシート\tN
const char* const MenuNextSheet = "\x8E\x9F\x82\xCC\x83V\x81[\x83g\x09N";
// 前のシート\tP
const char* const MenuPrevSheet = "\x91O\x82\xCC\x83V\x81[\x83g\x09P";
// 新規挿入\tAlt+N
const char* const MenuInsertNew = "\x90V\x8BK\x91}\x93\xFC\x09" "Alt+N";
// 図をコピーして挿入
const char* const MenuInsertCopyFigure = "\x90}\x82\xF0\x83R\x83s\x81[\x82\xB5\x82\xC4\x91}\x93\xFC";
// すべてをコピーして挿入\tAlt+M
const char* const MenuInsertCopyAll = "\x82\xB7\x82\xD7\x82\xC4\x82\xF0\x83R\x83s\x81[\x82\xB5\x82\xC4\x91}\x93\xFC\x09" "Alt+M";
// シートの消去
const char* const MenuDeleteSheet = "\x83V\x81[\x83g\x82\xCC\x8F\xC1\x8B\x8E";
// スクリプトの編集\tE
const char* const MenuEditSource = "\x83X\x83N\x83\x8A\x83v\x83g\x82\xCC\x95\xD2\x8FW\x09" "E";
// スクリプトの編集\tE
const char* const MenuEditSourceTitle = "\x83X\x83N\x83\x8A\x83v\x83g\x82\xCC\x95\xD2\x8FW\x09" "E";
// ベンチマークテスト
const char* const MenuBenchMark = "\x83x\x83\x93\x83`\x83}\x81[\x83N\x83" "e\x83X\x83g";

// Mode and slide-show menus; AnimationPropertyTitle titles the effect dialog.
// Lumen風(&L)
const char* const MenuGModeLumen = "Lumen\x95\x97(&L)";
// TARN風(&T)
const char* const MenuGModeTarn = "TARN\x95\x97(&T)";
// タッチパネル(&P)
const char* const MenuGModePanel = "\x83^\x83" "b\x83`\x83p\x83l\x83\x8B(&P)";
// 実行(&V)・一時停止\tF5
const char* const MenuSlideShowStart = "\x8E\xC0\x8Ds(&V)\x81" "E\x88\xEA\x8E\x9E\x92\xE2\x8E~\x09" "F5";
// アニメーション設定\tA
const char* const MenuSlideShowProperty = "\x83" "A\x83j\x83\x81\x81[\x83V\x83\x87\x83\x93\x90\xDD\x92\xE8\x09" "A";
// アニメーション設定
const char* const AnimationPropertyTitle = "\x83" "A\x83j\x83\x81\x81[\x83V\x83\x87\x83\x93\x90\xDD\x92\xE8";

// Appearance menu and its submenus, shared with the appearance dialog.
// テーマ
const char* const MenuAppearTheme = "\x83" "e\x81[\x83}";
// 標準
const char* const MenuThemeStandard = "\x95W\x8F\x80";
// 猫
const char* const MenuThemeCat = "\x94L";
// 星
const char* const MenuThemeStar = "\x90\xAF";
// ガイコツ
const char* const MenuThemeSkeleton = "\x83K\x83" "C\x83R\x83" "c";
// TARN風
const char* const MenuThemeTarn = "TARN\x95\x97";
// Lumen風
const char* const MenuThemeLumen = "Lumen\x95\x97";
// パステル調
const char* const MenuThemePastel = "\x83p\x83X\x83" "e\x83\x8B\x92\xB2";
// 点
const char* const MenuAppearPt = "\x93_";
// 点１
const char* const MenuPt1 = "\x93_\x82P";
// 点２
const char* const MenuPt2 = "\x93_\x82Q";
// 点３
const char* const MenuPt3 = "\x93_\x82R";
// 点４
const char* const MenuPt4 = "\x93_\x82S";
// 点５
const char* const MenuPt5 = "\x93_\x82T";
// 線
const char* const MenuAppearLine = "\x90\xFC";
// 線１
const char* const MenuLine1 = "\x90\xFC\x82P";
// 線２
const char* const MenuLine2 = "\x90\xFC\x82Q";
// 線３
const char* const MenuLine3 = "\x90\xFC\x82R";
// 線４
const char* const MenuLine4 = "\x90\xFC\x82S";
// 線５
const char* const MenuLine5 = "\x90\xFC\x82T";
// 角度
const char* const MenuAppearAngle = "\x8Ap\x93x";
// 角１
const char* const MenuAngle1 = "\x8Ap\x82P";
// 角２
const char* const MenuAngle2 = "\x8Ap\x82Q";
// 角３
const char* const MenuAngle3 = "\x8Ap\x82R";
// 角４
const char* const MenuAngle4 = "\x8Ap\x82S";
// 角５
const char* const MenuAngle5 = "\x8Ap\x82T";
// 背景
const char* const MenuAppearBG = "\x94w\x8Ci";
// カスタマイズ
const char* const MenuAppearSelect = "\x83J\x83X\x83^\x83}\x83" "C\x83Y";
// 残像
const char* const MenuAfterimage = "\x8E" "c\x91\x9C";

// Texts no menu, tool or dialog shows at present.
// 拡張モード(&X)
const char* const MenuExtension = "\x8Ag\x92\xA3\x83\x82\x81[\x83h(&X)";
// 接線
const char* const MenuExtTangent = "\x90\xDA\x90\xFC";
// 3点で決まる円
const char* const MenuExtCircleByThree = "3\x93_\x82\xC5\x8C\x88\x82\xDC\x82\xE9\x89~";
// 背景１
const char* const MenuBG1 = "\x94w\x8Ci\x82P";
// 背景２
const char* const MenuBG2 = "\x94w\x8Ci\x82Q";
// 背景３
const char* const MenuBG3 = "\x94w\x8Ci\x82R";

// Toolbar labels; ToolText_Property also titles the bracket and angle
// property dialogs.
// 新規
const char* const ToolText_FileNew = "\x90V\x8BK";
// 開く
const char* const ToolText_FileOpen = "\x8AJ\x82\xAD";
// 保存
const char* const ToolText_FileSave = "\x95\xDB\x91\xB6";
// 印刷
const char* const ToolText_FilePrint = "\x88\xF3\x8D\xFC";
// 移動
const char* const ToolText_ModeMove = "\x88\xDA\x93\xAE";
// 点
const char* const ToolText_ModeSPoint = "\x93_";
// 直線
const char* const ToolText_ModeMLine = "\x92\xBC\x90\xFC";
// 平行
const char* const ToolText_ModePara = "\x95\xBD\x8Ds";
// 垂線
const char* const ToolText_ModePerp = "\x90\x82\x90\xFC";
// 中点
const char* const ToolText_ModeMid = "\x92\x86\x93_";
// 円
const char* const ToolText_ModeMCircle = "\x89~";
// 角分線
const char* const ToolText_ModeBisector = "\x8Ap\x95\xAA\x90\xFC";
// 選択
const char* const ToolText_ModeSelect = "\x91I\x91\xF0";
// 交点
const char* const ToolText_ModeMeet = "\x8C\xF0\x93_";
// グラフ
const char* const ToolText_ModeGraph = "\x83O\x83\x89\x83t";
// 線分
const char* const ToolText_ModeClipping = "\x90\xFC\x95\xAA";
// 不可視
const char* const ToolText_ModeInvisible = "\x95s\x89\xC2\x8E\x8B";
// 軸
const char* const ToolText_ModeAxis = "\x8E\xB2";
// 消去
const char* const ToolText_ModeEraser = "\x8F\xC1\x8B\x8E";
// 接線
const char* const ToolText_ModeTangent = "\x90\xDA\x90\xFC";
// 文字
const char* const ToolText_ModeText = "\x95\xB6\x8E\x9A";
// ｲﾒｰｼﾞ
const char* const ToolText_ModeImage = "\xB2\xD2\xB0\xBC\xDE";
// ｺﾝﾊﾟｽ
const char* const ToolText_ModeCompass = "\xBA\xDD\xCA\xDF\xBD";
// 戻る
const char* const ToolText_ModeUndo = "\x96\xDF\x82\xE9";
// 進む
const char* const ToolText_ModeRedo = "\x90i\x82\xDE";
// 軌跡
const char* const ToolText_ModeOrbit = "\x8BO\x90\xD5";
// ３点円
const char* const ToolText_ModeCircleBy = "\x82R\x93_\x89~";
// 角度
const char* const ToolText_ModeAngle = "\x8Ap\x93x";
// カッコ
const char* const ToolText_ModeBracket = "\x83J\x83" "b\x83R";
// 角度線
const char* const ToolText_ModeLineWithAngle = "\x8Ap\x93x\x90\xFC";
// 拡大
const char* const ToolText_ZoomIn = "\x8Ag\x91\xE5";
// 縮小
const char* const ToolText_ZoomOut = "\x8Fk\x8F\xAC";
// 設定
const char* const ToolText_Property = "\x90\xDD\x92\xE8";

// Dialog texts: script, text, angle and graph dialogs.
// 適用
const char* const ScriptButtonApply = "\x93K\x97p";
// <前のシート
const char* const ScriptButtonPrev = "<\x91O\x82\xCC\x83V\x81[\x83g";
// 次のシート>
const char* const ScriptButtonNext = "\x8E\x9F\x82\xCC\x83V\x81[\x83g>";
// シートの挿入
const char* const ScriptButtonNew = "\x83V\x81[\x83g\x82\xCC\x91}\x93\xFC";
// キャンセル
const char* const ScriptButtonCancel = "\x83L\x83\x83\x83\x93\x83Z\x83\x8B";
// 文字列入力
const char* const EditTextDlogTitle = "\x95\xB6\x8E\x9A\x97\xF1\x93\xFC\x97\xCD";
// 文字列を入力してください。
const char* const EditTextDlogText1 = "\x95\xB6\x8E\x9A\x97\xF1\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";
// サイズ＝
const char* const EditTextDlogText2 = "\x83T\x83" "C\x83Y\x81\x81";
// 左寄せ
const char* const EditTextDlogLeft = "\x8D\xB6\x8A\xF1\x82\xB9";
// 中央そろえ
const char* const EditTextDlogCenter = "\x92\x86\x89\x9B\x82\xBB\x82\xEB\x82\xA6";
// 角度の決まった直線を引く
const char* const AngleText1 = "\x8Ap\x93x\x82\xCC\x8C\x88\x82\xDC\x82\xC1\x82\xBD\x92\xBC\x90\xFC\x82\xF0\x88\xF8\x82\xAD";
// 角を指定する
const char* const AngleRButton1 = "\x8Ap\x82\xF0\x8Ew\x92\xE8\x82\xB7\x82\xE9";
// 大きさを指定する
const char* const AngleRButton2 = "\x91\xE5\x82\xAB\x82\xB3\x82\xF0\x8Ew\x92\xE8\x82\xB7\x82\xE9";
// ∠
const char* const AngleText2 = "\x81\xDA";
// 度
const char* const AngleText3 = "\x93x";
// OK
const char* const AngleButtonOk = "OK";
// Cancel
const char* const AngleButtonCancel = "Cancel";
// 関数を入力してください
const char* const GraphDlogInput = "\x8A\xD6\x90\x94\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2";
// f(x) .. 陽関数
const char* const GraphDlogHelp1 = "f(x) .. \x97z\x8A\xD6\x90\x94";
// f(t),g(t) .. パラメータ曲線
const char* const GraphDlogHelp2 = "f(t),g(t) .. \x83p\x83\x89\x83\x81\x81[\x83^\x8B\xC8\x90\xFC";
// f(x,y) .. 陰関数（未対応）
const char* const GraphDlogHelp3 = "f(x,y) .. \x89" "A\x8A\xD6\x90\x94\x81i\x96\xA2\x91\xCE\x89\x9E\x81j";

// Labels of the slide-show effect dialog, by index; index 0 is never shown.
const char* const AnimDlogLabels[17] = {
    "List",  // 0: List
    "\x8Fo\x8C\xBB",  // 1: 出現
    "\x8F\xC1\x96\xC5",  // 2: 消滅
    "\x83N\x83\x8A\x83" "b\x83N\x8E\x9E",  // 3: クリック時
    "\x8E\xA9\x93\xAE",  // 4: 自動
    "\x83t\x83" "F\x81[\x83h",  // 5: フェード
    "\x89" "E",  // 6: 右
    "\x8D\xB6",  // 7: 左
    "\x8F\xE3",  // 8: 上
    "\x89\xBA",  // 9: 下
    "\x8B\xAD\x92\xB2\x82\xB7\x82\xE9",  // 10: 強調する
    "\x8B\xAD\x92\xB2\x82\xB5\x82\xC8\x82\xA2",  // 11: 強調しない
    "\x8F\xC1\x8B\x8E",  // 12: 消去
    "\x8F\xE3\x82\xD6",  // 13: 上へ
    "\x89\xBA\x82\xD6",  // 14: 下へ
    "\x8C\x88\x92\xE8",  // 15: 決定
    "\x83L\x83\x83\x83\x93\x83Z\x83\x8B",  // 16: キャンセル
};
