// The toolbar's tool lists and enable rules, against tables written out here
// in readable text (labels in UTF-8, compared after conversion from the
// program's code page 932).

#include "app/ToolbarTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "base/TextCodec.h"

namespace {

// One row of the tables below. The rows carry no picture number: expectTools checks pictures by
// range alone. An empty help stands for a null pointer as well as an empty text, since utf8()
// turns both into "".
struct Expected {
    int id;  // 0: separator
    const char* label;
    ToolKind kind;
    const char* help;  // "" for none
};

// The eleven buttons that open the toolbar in the styles tested here. expectTools puts them before
// a style's own rows and compares by index, so their order matters as much as their content.
const std::vector<Expected> kCommon = {
    {57608, "新規", TOOL_NORMAL, ""},      {57609, "開く", TOOL_NORMAL, ""},
    {57610, "保存", TOOL_NORMAL, ""},      {57612, "印刷", TOOL_NORMAL, ""},
    {57685, "戻る", TOOL_NORMAL, "Undo"},  {57686, "進む", TOOL_NORMAL, "Redo"},
    {1010, "軸", TOOL_CHECK, "Add axes"},  {1023, "消去", TOOL_NORMAL, "Erase"},
    {1018, "拡大", TOOL_NORMAL, "ZoomIn"}, {1019, "縮小", TOOL_NORMAL, "ZoomOut"},
    {57688, "設定", TOOL_NORMAL, "Property"},
};

// What style 1500 adds after the common buttons: 21 tools and one separator, which makes 32 tools
// in all. The layout test further down counts on that 32.
const std::vector<Expected> kLumen = {
    {1100, "選択", TOOL_RADIO, "Select"},
    {1017, "不可視", TOOL_NORMAL, "Invisible"},
    {0, "", TOOL_SEPARATOR, ""},
    {1000, "移動", TOOL_RADIO, "Move mode"},
    {1001, "点", TOOL_RADIO, "Add a point"},
    {1002, "直線", TOOL_RADIO, "Add a line"},
    {1003, "平行", TOOL_RADIO, "Add a parallel"},
    {1004, "垂線", TOOL_RADIO, "Add a perpendicular"},
    {1005, "中点", TOOL_RADIO, "Add a midpoint"},
    {1006, "円", TOOL_RADIO, "Add a circle"},
    {1020, "角度", TOOL_RADIO, "角度"},
    {1025, "カッコ", TOOL_RADIO, "カッコ"},
    {1021, "角度線", TOOL_RADIO, "角度線"},
    {1007, "角分線", TOOL_RADIO, "Add a bisector"},
    {1014, "ｺﾝﾊﾟｽ", TOOL_RADIO, "Compass"},
    {1015, "軌跡", TOOL_RADIO, "Orbit"},
    {1013, "文字", TOOL_RADIO, "Text"},
    {1024, "ｲﾒｰｼﾞ", TOOL_RADIO, "Image"},
    {1012, "接線", TOOL_RADIO, "接線"},
    {1016, "３点円", TOOL_RADIO, "３点円"},
    {1009, "線分", TOOL_CHECK, "Clip a line"},
    {1011, "グラフ", TOOL_NORMAL, "Graph"},
};

// What styles 1501 and 1503 add. Drawing commands that are TOOL_RADIO modes in the table above are
// TOOL_NORMAL buttons here, because they act on what is already selected. 1008 appears in this
// table and not in the other.
const std::vector<Expected> kSelectFirst = {
    {1017, "不可視", TOOL_NORMAL, "Invisible"},
    {0, "", TOOL_SEPARATOR, ""},
    {1002, "直線", TOOL_NORMAL, "Add a line"},
    {1009, "線分", TOOL_NORMAL, "Add a line"},
    {1008, "交点", TOOL_NORMAL, "Add the intersection"},
    {1003, "平行", TOOL_NORMAL, "Add a parallel"},
    {1004, "垂線", TOOL_NORMAL, "Add a perpendicular"},
    {1005, "中点", TOOL_NORMAL, "Add a midpoint"},
    {1006, "円", TOOL_NORMAL, "Add a circle"},
    {1020, "角度", TOOL_NORMAL, "角度"},
    {1025, "カッコ", TOOL_NORMAL, "カッコ"},
    {1021, "角度線", TOOL_NORMAL, "角度線"},
    {1007, "角分線", TOOL_NORMAL, "Add a bisector"},
    {1012, "接線", TOOL_NORMAL, "Tangent"},
    {1016, "３点円", TOOL_NORMAL, "３点円"},
    {1015, "軌跡", TOOL_NORMAL, "Orbit"},
    {1011, "グラフ", TOOL_NORMAL, "Graph"},
    {1013, "文字", TOOL_CHECK, "Text"},
    {1024, "ｲﾒｰｼﾞ", TOOL_CHECK, "Image"},
};

// A null pointer gives an empty string; building a std::string from null would be undefined
// behaviour.
std::string utf8(const char* cp932) { return cp932 ? std::string(ToWx(cp932).utf8_str()) : std::string(); }

// Compares a style's whole toolbar, in order, with the common rows followed by its own. The
// function has to return void because ASSERT_EQ leaves it with a plain return; that ends this
// style's check while the calling test goes on to the next one.
void expectTools(int gmode, std::vector<Expected> own) {
    std::vector<Expected> want = kCommon;
    want.insert(want.end(), own.begin(), own.end());
    std::vector<ToolSpec> got = ToolbarTools(gmode);
    // Must come before the loop, which indexes both lists by the same i.
    ASSERT_EQ(got.size(), want.size()) << "style " << gmode;
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(testing::Message() << "style " << gmode << ", item " << i << ", id " << want[i].id);
        EXPECT_EQ(got[i].id, want[i].id);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(utf8(got[i].label), want[i].label);
        EXPECT_EQ(utf8(got[i].shortHelp), want[i].help);
        // A separator draws nothing, so its picture number is left unchecked. For a tool it must
        // lie from 0 to TOOL_PICTURE_COUNT - 1.
        if (want[i].kind != TOOL_SEPARATOR) {
            EXPECT_GE(got[i].picture, 0);
            EXPECT_LT(got[i].picture, TOOL_PICTURE_COUNT);
        }
    }
}

}  // namespace

TEST(ToolbarTools, ListsPerStyleInOrder) {
    expectTools(1500, kLumen);
    expectTools(1501, kSelectFirst);
    expectTools(1503, kSelectFirst);
    // Style 1502 has nothing beyond the common buttons.
    expectTools(1502, {});
}

TEST(ToolbarTools, EachToolHasItsOwnPicture) {
    // All 33 pictures are used, one per command, the same in every style.
    std::set<int> pictures;
    std::set<std::pair<int, int>> pairs;
    // These two styles cover every command: 32 from style 1500 plus 1008 from style 1501 make the
    // 33.
    for (int style : {1500, 1501})
        for (const ToolSpec& t : ToolbarTools(style))
            if (t.kind != TOOL_SEPARATOR) {
                pictures.insert(t.picture);
                pairs.insert({t.id, t.picture});
            }
    EXPECT_EQ(pictures.size(), static_cast<size_t>(TOOL_PICTURE_COUNT));
    // Equal sizes mean that no picture is shared. If two commands used one picture, it would add
    // two pairs but one entry in pictures.
    EXPECT_EQ(pairs.size(), pictures.size());
}

namespace {

// The tools whose enabled state depends on the selection in styles 1501 and 1503. Order does not
// matter, as the list is searched or turned into a set.
const int kRuled[] = {1002, 1009, 1008, 1003, 1004, 1005, 1006, 1007, 1012, 1016, 1015, 1020, 1025, 1021};

// Returns the ruled tools that are switched on, dropping the zoom tools. A tool switched off and a
// tool not mentioned look the same here; the test that every ruled tool is set tells them apart.
std::set<int> enabledRuled(int gmode, SelectionCounts s) {
    std::set<int> on;
    for (const auto& e : ToolbarStates(gmode, 0.01, s).enable)
        if (e.second && std::find(std::begin(kRuled), std::end(kRuled), e.first) != std::end(kRuled))
            on.insert(e.first);
    return on;
}

struct RuleCase {
    const char* what;
    SelectionCounts counts;  // points, lines, circles, curves
    std::set<int> enabled;
};

}  // namespace

// The letters name the rules a selection meets, and the enabled set is their union. With two
// points and a line, rule (a) gives six tools and the line adds 1003, 1004 and 1021. Point counts
// are exact, not minimums: a third point drops 1002, and a fourth leaves nothing.
TEST(ToolbarStates, SelectFirstToolsFollowTheSelection) {
    const RuleCase cases[] = {
        {"nothing selected", {0, 0, 0, 0}, {}},
        {"P=2 (a)", {2, 0, 0, 0}, {1002, 1009, 1005, 1006, 1015, 1025}},
        {"P=3 (c)", {3, 0, 0, 0}, {1007, 1006, 1016, 1020}},
        {"P=1 L=1 (b, h)", {1, 1, 0, 0}, {1003, 1004, 1006, 1021, 1009}},
        {"P=1 L=1 C=1 (b, e, f, h)", {1, 1, 1, 0}, {1003, 1004, 1006, 1021, 1012, 1008, 1009}},
        {"L=1 (h)", {0, 1, 0, 0}, {1009}},
        {"L=2 (d, h)", {0, 2, 0, 0}, {1008, 1009}},
        {"C=2 (g)", {0, 0, 2, 0}, {1008}},
        {"P=1 K=1 (i)", {1, 0, 0, 1}, {1012}},
        {"P=2 L=1 (a, b, h)", {2, 1, 0, 0}, {1002, 1009, 1005, 1006, 1015, 1025, 1003, 1004, 1021}},
        {"P=4 fits nothing", {4, 0, 0, 0}, {}},
        {"P=1 C=1 K=1 (e, i)", {1, 0, 1, 1}, {1012}},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(enabledRuled(1501, c.counts), c.enabled) << c.what;
        EXPECT_EQ(enabledRuled(1503, c.counts), c.enabled) << c.what << " (panel)";
    }
}

TEST(ToolbarStates, EveryRuledToolIsSetAndOthersAreLeftAlone) {
    // Even an empty selection must list the ruled tools, with false, or a button enabled earlier
    // would stay enabled.
    ToolStates s = ToolbarStates(1501, 0.01, {});
    std::set<int> touched;
    for (const auto& e : s.enable) EXPECT_TRUE(touched.insert(e.first).second) << "set twice: " << e.first;
    std::set<int> want(std::begin(kRuled), std::end(kRuled));
    want.insert({1018, 1019});
    EXPECT_EQ(touched, want);  // Hide, Graph, Text, Picture and the common tools stay as they are
    EXPECT_TRUE(s.release.empty());
}

TEST(ToolbarStates, ZoomToolsStopAtTheZoomBounds) {
    // Both bounds count as reached: 0.001 already stops zooming in and 0.1 stops zooming out. A
    // smaller scale means a larger picture, so the low bound belongs to 1018.
    struct Case {
        double scale;
        bool in, out;
    } cases[] = {{0.01, true, true}, {0.001, false, true}, {0.0009, false, true},
                 {0.1, true, false}, {0.2, true, false}, {0.0011, true, true}};
    for (int style : {1500, 1501, 1499})
        for (const Case& c : cases) {
            ToolStates s = ToolbarStates(style, c.scale, {});
            // A tool missing from the list is reported as a failure, since the false returned
            // would otherwise pass for a disabled button.
            auto state = [&](int id) {
                for (const auto& e : s.enable)
                    if (e.first == id) return e.second;
                ADD_FAILURE() << "tool not set: " << id;
                return false;
            };
            EXPECT_EQ(state(1018), c.in) << "scale " << c.scale << " style " << style;
            EXPECT_EQ(state(1019), c.out) << "scale " << c.scale << " style " << style;
        }
}

TEST(ToolbarStates, LumenReleasesToolModesButAngleTools) {
    ToolStates s = ToolbarStates(1500, 0.01, {2, 0, 0, 0});
    // As a set, so order and repeats are not tested. The angle tools 1020 and 1021 are the ones
    // left out.
    std::set<int> released(s.release.begin(), s.release.end());
    EXPECT_EQ(released, (std::set<int>{1000, 1001, 1002, 1009, 1008, 1003, 1004, 1005, 1006, 1007, 1012, 1016, 1015,
                                       1013, 1024, 1100, 1014, 1025}));
    // Only zoom is enabled or disabled in Lumen style, whatever the selection.
    EXPECT_EQ(s.enable.size(), 2u);
    EXPECT_TRUE(ToolbarStates(1499, 0.01, {}).release.empty());
}

namespace {

std::vector<ToolKind> kindsOf(int gmode) {
    std::vector<ToolKind> k;
    for (const ToolSpec& t : ToolbarTools(gmode)) k.push_back(t.kind);
    return k;
}

// GetRight() is the last pixel inside a rectangle, so adding 1 gives the first pixel past it. A
// separator of no width then ends where it starts.
int rightEdge(const ToolRowsLayout& l) {
    int r = 0;
    for (const wxRect& rc : l.rects) r = std::max(r, rc.GetRight() + 1);
    return r;
}

}  // namespace

TEST(ToolRowsLayout, RowsHoldEveryToolWithinTheWidth) {
    ToolMetrics m;
    struct Case {
        int style, minRows, width, rows;
    } cases[] = {
        {1500, 2, 950, 2}, {1500, 2, 1280, 2}, {1500, 3, 639, 3}, {1500, 3, 600, 3}, {1501, 2, 950, 2},
        {1501, 3, 600, 3},
        // Two rows of 16 do not fit 700 pixels: a third row takes the rest.
        {1500, 2, 700, 3},
        // Narrower than three rows allow: more rows, nothing hidden.
        {1500, 3, 400, 5},
        // Not laid out yet: the asked rows.
        {1500, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        std::vector<ToolKind> kinds = kindsOf(c.style);
        ToolRowsLayout l = LayoutToolRows(kinds, c.minRows, c.width, m);
        EXPECT_EQ(l.rows, c.rows);
        EXPECT_EQ(l.height, c.rows * m.cellH + 2 * m.margin);
        ASSERT_EQ(l.rects.size(), kinds.size());
        // Width 0 stands for a window not yet laid out, so there is no edge to stay within.
        if (c.width > 0) {
            EXPECT_LE(rightEdge(l) + m.margin, c.width);
        }
        // Tools in order, row by row, never overlapping.
        for (size_t i = 1; i < l.rects.size(); i++) {
            const wxRect &a = l.rects[i - 1], &b = l.rects[i];
            // The next item is either on a lower row or starts at or past the end of the one
            // before. A separator of no width may share its x with a neighbour.
            EXPECT_TRUE(b.y > a.y || b.x >= a.GetRight() + 1) << "item " << i;
        }
        int bottom = 0;
        for (const wxRect& r : l.rects) bottom = std::max(bottom, r.GetBottom() + 1);
        EXPECT_LE(bottom, l.height);
    }
}

TEST(ToolRowsLayout, ToolsSpreadEvenlyAndSeparatorsTakeNoRoomAtARowEdge) {
    ToolMetrics m;
    // 32 Lumen tools in 3 rows: 11, 11, 10.
    ToolRowsLayout l = LayoutToolRows(kindsOf(1500), 3, 639, m);
    std::vector<int> perRow(3);
    // Separators are told apart by their width. The row comes from y: a tool at margin + cellH is
    // in row 1.
    for (size_t i = 0; i < l.rects.size(); i++)
        if (l.rects[i].width == m.cellW) perRow[(l.rects[i].y - m.margin) / m.cellH]++;
    EXPECT_EQ(perRow, (std::vector<int>{11, 11, 10}));
    // Three tools and a separator after the first row is full.
    std::vector<ToolKind> k = {TOOL_NORMAL, TOOL_NORMAL, TOOL_SEPARATOR, TOOL_NORMAL, TOOL_NORMAL};
    // Four tools over two rows make two each, so the separator falls at the row break. It shrinks
    // to nothing and the third tool starts at the left margin.
    ToolRowsLayout two = LayoutToolRows(k, 2, 1000, m);
    EXPECT_EQ(two.rects[2].width, 0);
    EXPECT_EQ(two.rects[3].x, m.margin);
    EXPECT_EQ(two.rects[3].y, m.margin + m.cellH);
    // In a single row the same separator stands between tools, keeps its width and pushes the
    // third tool along by it.
    ToolRowsLayout one = LayoutToolRows(k, 1, 1000, m);
    EXPECT_EQ(one.rects[2].width, m.separatorW);
    EXPECT_EQ(one.rects[3].x, m.margin + 2 * m.cellW + m.separatorW);
}
