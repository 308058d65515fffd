#pragma once

// Every Japanese text of the user interface, by name. The texts are byte
// strings in code page 932 (Microsoft Shift-JIS), not UTF-8: convert them
// from CP932 wherever they reach the toolkit. Menu texts use "&" for the
// mnemonic and a tab before the accelerator; %s and %d are printf
// placeholders filled by the code that shows the text.

#include <string>
#include <vector>

// Confirmations, notices and errors.
extern const char* const OnOpenMakeSure;
extern const char* const OnCloseMakeSure;
extern const char* const OnSaveCsvMakeSure;
extern const char* const EndSlideShow;
extern const char* const OnPrefixSyntaxError;
// The script ends within statement %d: it has no ';'.
extern const char* const UnfinishedStatement;
extern const char* const InvalidGraphInput;
// Caption of the About box.
extern const char* const AboutCaption;
// Head the lists of pictures a document names that could not be read: those
// whose files are missing or cannot be opened, and those whose files hold
// no picture or a broken one.
extern const char* const PicturesNotFound;
extern const char* const PicturesNotPictures;
// Heads the list of pictures not read for want of what the machine had to
// give the program: descriptors, processes or memory.
extern const char* const PicturesWantResources;
// Heads the list of pictures that read fine but are too large to be shown
// together with the others.
extern const char* const PicturesTooLarge;
// Heads the list of pictures whose decoder took too long.
extern const char* const PicturesTooSlow;
// Heads the list of pictures on a file system that did not answer, such as
// a network share whose server went away.
extern const char* const PicturesUnanswered;
// Heads the list of pictures whose files could not be read to their ends:
// their reads ended, or failed, before the size the files had.
extern const char* const PicturesNotReadWhole;
// Told when the child stopped the reading of pictures; %d is how many were
// not read for it.
extern const char* const PicturesStopped;
// Told when the picture decoder could not be started; followed by where it
// was looked for, or DecoderNotFound when the program cannot tell.
extern const char* const DecoderNotStarted;
extern const char* const DecoderNotFound;
// Heads the list of picture files the document could not name: their
// names, or their folders', hold characters code page 932 lacks.
extern const char* const PicturesNameUnwritable;
// Heads the list of pictures a save could not name from the folder written
// into, for the same cause: each keeps the name it was read by.
extern const char* const PicturesNameUnwritableSaved;
// Shown while a document's pictures are read: the count read, of how many.
extern const char* const ReadingPictures;
// Ends a list cut short; %d is how many lines are left out.
extern const char* const MoreLines;
// File questions and errors; %s is a file name.
extern const char* const OverwriteMakeSure;
extern const char* const FileNotWritten;
extern const char* const FileNotRead;
// Its reading stopped before its end: a read failed or ended early.
extern const char* const FileNotReadWhole;
// A save refused: the file is read-only, a folder, or no regular file (a
// FIFO, a device); %s is its name.
extern const char* const ReadOnlyNotWritten;
extern const char* const FolderNotWritten;
extern const char* const NotAFileNotWritten;
// A save failed: the disk or share is full, the folder takes no new file,
// the device reported an error, or the file is larger than the user may
// write; %s is its name.
extern const char* const FullNotWritten;
extern const char* const FolderClosedNotWritten;
extern const char* const DeviceNotWritten;
extern const char* const TooLargeNotWritten;
// A print to a file said done, yet the file is empty or missing; %s is its
// name.
extern const char* const PrintNotWritten;
// A print to a file refused before anything was written: the file is no
// regular file (a FIFO, a device, a socket, a folder); %s is its name.
extern const char* const NotAFileNotPrinted;
// A file opened as a document holds no drawing; %s is its name.
extern const char* const NotADrawing;
// A file is too large to be a document; %s is its name.
extern const char* const DocumentTooLarge;
// A command was stopped: memory ran out.
extern const char* const OutOfMemory;
// A point cannot take the name typed for it.
extern const char* const NameRefused;
// The preferences file could not be read at the start (the start-up values
// are used) or written at the quit; told after SettingsFolderUnanswered
// when its folder did not answer in time. SavingSettings is shown while the
// quit waits for the folder.
extern const char* const SettingsNotRead;
extern const char* const SettingsNotKept;
extern const char* const SettingsFolderUnanswered;
extern const char* const SavingSettings;
// The settings could not be read at the start, and why; SettingsLeftAsTheyAre
// ends the box: a file not read is never written over. SettingsNoSetting: the
// file holds bytes but no setting (a lesson, say).
extern const char* const SettingsNotOpened;
extern const char* const SettingsNotReadWhole;
extern const char* const SettingsNotAFile;
extern const char* const SettingsNoSetting;
extern const char* const SettingsLeftAsTheyAre;
// Shown while a file is read or written off the window's thread.
extern const char* const ReadingFile;
extern const char* const SavingFile;
// A file's folder did not answer in time; %s is the file's name.
extern const char* const FolderUnansweredNotRead;
extern const char* const FolderUnansweredNotWritten;
// A save in place refused: the old file could not be read whole to be kept
// while it is written over, and was left as it was; %s is its name.
extern const char* const OldNotReadNotWritten;

// A message that lists names or lines, one a line, under head: the first
// kListedLines and then how many more (MoreLines), so that the box never
// grows past the screen, however many there are.
constexpr size_t kListedLines = 10;
std::string MessageWithList(const std::string& head, const std::vector<std::string>& lines);

// Announcements of incidences and tangencies; each %s is a point name
// (a circle is named by its centre point).
extern const char* const IncidentMsg;
extern const char* const IncidentMsgC;
extern const char* const IncidentMsgPL;
extern const char* const IncidentMsgPLAB;
extern const char* const IncidentMsgPC;
extern const char* const TangentMsgLC;
extern const char* const TangentMsgLCAB;
extern const char* const TangentMsgCL;
extern const char* const TangentMsgCLAB;
extern const char* const TangentMsgCC;

// Menu titles.
extern const char* const MenuFile;
extern const char* const MenuEdit;
extern const char* const MenuMode;
extern const char* const MenuSlideShow;
extern const char* const MenuAppear;

// File menu.
extern const char* const MenuFileNew;
extern const char* const MenuFileOpen;
extern const char* const MenuFileSave;
extern const char* const MenuFileSaveCsv;
extern const char* const MenuFileSaveBmp;
extern const char* const MenuFileLogfile;
extern const char* const MenuFilePrint;
extern const char* const MenuFilePrintSetup;
extern const char* const MenuFilePrintPreview;
extern const char* const MenuFileAbout;
extern const char* const MenuFileQuit;

// Edit menu; MenuEditSourceTitle also titles the script and angle dialogs.
extern const char* const MenuEditUndo;
extern const char* const MenuEditRedo;
extern const char* const MenuNextSheet;
extern const char* const MenuPrevSheet;
extern const char* const MenuInsertNew;
extern const char* const MenuInsertCopyFigure;
extern const char* const MenuInsertCopyAll;
extern const char* const MenuDeleteSheet;
extern const char* const MenuEditSource;
extern const char* const MenuEditSourceTitle;
extern const char* const MenuBenchMark;

// Mode and slide-show menus; AnimationPropertyTitle titles the effect dialog.
extern const char* const MenuGModeLumen;
extern const char* const MenuGModeTarn;
extern const char* const MenuGModePanel;
extern const char* const MenuSlideShowStart;
extern const char* const MenuSlideShowProperty;
extern const char* const AnimationPropertyTitle;

// Appearance menu and its submenus, shared with the appearance dialog.
extern const char* const MenuAppearTheme;
extern const char* const MenuThemeStandard;
extern const char* const MenuThemeCat;
extern const char* const MenuThemeStar;
extern const char* const MenuThemeSkeleton;
extern const char* const MenuThemeTarn;
extern const char* const MenuThemeLumen;
extern const char* const MenuThemePastel;
extern const char* const MenuAppearPt;
extern const char* const MenuPt1;
extern const char* const MenuPt2;
extern const char* const MenuPt3;
extern const char* const MenuPt4;
extern const char* const MenuPt5;
extern const char* const MenuAppearLine;
extern const char* const MenuLine1;
extern const char* const MenuLine2;
extern const char* const MenuLine3;
extern const char* const MenuLine4;
extern const char* const MenuLine5;
extern const char* const MenuAppearAngle;
extern const char* const MenuAngle1;
extern const char* const MenuAngle2;
extern const char* const MenuAngle3;
extern const char* const MenuAngle4;
extern const char* const MenuAngle5;
extern const char* const MenuAppearBG;
extern const char* const MenuAppearSelect;
extern const char* const MenuAfterimage;

// Texts no menu, tool or dialog shows at present.
extern const char* const MenuExtension;
extern const char* const MenuExtTangent;
extern const char* const MenuExtCircleByThree;
extern const char* const MenuBG1;
extern const char* const MenuBG2;
extern const char* const MenuBG3;

// Toolbar labels; ToolText_Property also titles the bracket and angle
// property dialogs.
extern const char* const ToolText_FileNew;
extern const char* const ToolText_FileOpen;
extern const char* const ToolText_FileSave;
extern const char* const ToolText_FilePrint;
extern const char* const ToolText_ModeMove;
extern const char* const ToolText_ModeSPoint;
extern const char* const ToolText_ModeMLine;
extern const char* const ToolText_ModePara;
extern const char* const ToolText_ModePerp;
extern const char* const ToolText_ModeMid;
extern const char* const ToolText_ModeMCircle;
extern const char* const ToolText_ModeBisector;
extern const char* const ToolText_ModeSelect;
extern const char* const ToolText_ModeMeet;
extern const char* const ToolText_ModeGraph;
extern const char* const ToolText_ModeClipping;
extern const char* const ToolText_ModeInvisible;
extern const char* const ToolText_ModeAxis;
extern const char* const ToolText_ModeEraser;
extern const char* const ToolText_ModeTangent;
extern const char* const ToolText_ModeText;
extern const char* const ToolText_ModeImage;
extern const char* const ToolText_ModeCompass;
extern const char* const ToolText_ModeUndo;
extern const char* const ToolText_ModeRedo;
extern const char* const ToolText_ModeOrbit;
extern const char* const ToolText_ModeCircleBy;
extern const char* const ToolText_ModeAngle;
extern const char* const ToolText_ModeBracket;
extern const char* const ToolText_ModeLineWithAngle;
extern const char* const ToolText_ZoomIn;
extern const char* const ToolText_ZoomOut;
extern const char* const ToolText_Property;

// Dialog texts: script, text, angle and graph dialogs.
extern const char* const ScriptButtonApply;
extern const char* const ScriptButtonPrev;
extern const char* const ScriptButtonNext;
extern const char* const ScriptButtonNew;
extern const char* const ScriptButtonCancel;
extern const char* const EditTextDlogTitle;
extern const char* const EditTextDlogText1;
extern const char* const EditTextDlogText2;
extern const char* const EditTextDlogLeft;
extern const char* const EditTextDlogCenter;
// Shown in the text dialog once its text field refused text past its limit.
extern const char* const EditTextDlogFull;
extern const char* const AngleText1;
extern const char* const AngleRButton1;
extern const char* const AngleRButton2;
extern const char* const AngleText2;
extern const char* const AngleText3;
extern const char* const AngleButtonOk;
extern const char* const AngleButtonCancel;
extern const char* const GraphDlogInput;
extern const char* const GraphDlogHelp1;
extern const char* const GraphDlogHelp2;
extern const char* const GraphDlogHelp3;

// Labels of the slide-show effect dialog, by index; index 0 is never shown.
extern const char* const AnimDlogLabels[17];
