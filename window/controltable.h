#pragma once
// Every control of the main window as data: name (plus index for the result
// arrays), kind, place and size in twips, colours, caption or initial text,
// tab order, typing limit and what a screen reader learns of it. The headless
// window and the Qt window are both built from this one table, and the
// calculation names controls through it.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace harumoa {

enum class ControlKind : std::uint8_t { TextBox, ComboBox, Label, CommandButton };
enum class Alignment : std::uint8_t { Left, Center, Right };
enum class FontFace : std::uint8_t { Gothic, Serif };

// Colours are 0x00BBGGRR. The two 0x8000000n values stand for system colours.
using Colour = std::uint32_t;
inline constexpr Colour kSystemWindowBackground = 0x80000005;
inline constexpr Colour kSystemWindowText = 0x80000008;
inline constexpr Colour kTransparent = 0xFFFFFFFF;  // draws no background at all
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kWhite = 0x00FFFFFF;
inline constexpr Colour kLightGrey = 0x00C0C0C0;
inline constexpr Colour kLightYellow = 0x0080FFFF;
inline constexpr Colour kCyan = 0x00FFFF00;
inline constexpr Colour kBlue = 0x00FF0000;

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlEntry {
    std::string_view name{};
    int index = -1;  // -1 unless the control belongs to an array
    ControlKind kind = ControlKind::Label;
    TwipsRect place{};
    std::string_view caption{};  // caption, or a text box's initial text
    Colour foreColour = kSystemWindowText;
    Colour backColour = kLightYellow;
    int tabIndex = -1;    // -1: the tab key never stops here
    int maxLength = 0;    // most characters typed; 0 for no limit
    int inputOrder = -1;  // a text box's place when the program writes back and clears
    bool border = true;
    Alignment alignment = Alignment::Center;
    FontFace font = FontFace::Gothic;
    bool defaultButton = false;
    // What a screen reader says for the control, where its caption or text
    // would not do; a result cell has none, so that its figure is read.
    std::string_view accessibleName{};
    // What a reader adds after the name: a result cell's row, column and unit.
    std::string_view accessibleDescription{};
    // The captions beside the control that say what it holds, by name: a text
    // box's or the list's heading; a result cell's row title, then its column
    // heading.
    std::array<std::string_view, 2> labelledBy{};
};

struct FormLayout {
    std::string_view name{};
    int clientWidth;
    int clientHeight;
    int designLeft;
    int designTop;
    Colour backColour;
    Colour foreColour;
    std::string_view fontFamily;
    double fontPoints;
};

inline constexpr FormLayout kMainForm{
    "frmMain", 5925, 3135, 1230, 1815, kLightGrey, kSystemWindowText, "ＭＳ ゴシック", 9.75};
inline constexpr std::string_view kSerifFontFamily = "Times New Roman";
inline constexpr double kSerifFontPoints = 9.75;

struct MenuEntry {
    std::string_view name{};
    std::string_view caption;  // "-" draws a separator line
    bool title = false;        // a menu of the menu bar rather than an item
};

inline constexpr std::array kMenus{
    MenuEntry{"mnuFile", "ファイル(&F)", true},
    MenuEntry{"mnuFileSimulation", "計算(&S)"},
    MenuEntry{"mnuFileClear", "クリア(&C)"},
    MenuEntry{"mnuFileBar1", "-"},
    MenuEntry{"mnuFilePrint", "印刷(&P)"},
    MenuEntry{"mnuFileBar2", "-"},
    MenuEntry{"mnuFileExit", "終了(&X)"},
    MenuEntry{"mnuHelp", "ヘルプ(&H)", true},
    MenuEntry{"mnuHelpContents", "目次(&C)"},
    MenuEntry{"mnuHelpSearch", "キーワードで検索(&S)..."},
    MenuEntry{"mnuHelpBar1", "-"},
    MenuEntry{"mnuHelpAbout", "バージョン情報(&A)..."},
};

inline constexpr std::string_view kRightsNotice = "ハルモア Copyright (C) 2026 ハルモア開発チーム";
inline constexpr std::string_view kDownloadAddress =
    "https://harumoa.example.org/nv/download/download.html";

namespace table_rows {

constexpr ControlEntry Input(std::string_view name, int tab, int order, TwipsRect place,
                             int maxLength, std::string_view text, std::string_view accessible,
                             std::string_view heading) {
    ControlEntry c{.name = name,
                   .kind = ControlKind::TextBox,
                   .place = place,
                   .caption = text,
                   .foreColour = kBlue,
                   .backColour = kSystemWindowBackground};
    c.tabIndex = tab;
    c.inputOrder = order;
    c.maxLength = maxLength;
    c.alignment = Alignment::Left;
    c.accessibleName = accessible;
    c.labelledBy = {heading};
    return c;
}

constexpr ControlEntry Button(std::string_view name, int tab, TwipsRect place,
                              std::string_view caption, bool isDefault = false) {
    ControlEntry c{.name = name,
                   .kind = ControlKind::CommandButton,
                   .place = place,
                   .caption = caption,
                   .backColour = kSystemWindowBackground};
    c.tabIndex = tab;
    c.defaultButton = isDefault;
    return c;
}

constexpr ControlEntry Caption(std::string_view name, TwipsRect place, std::string_view caption,
                               Colour back = kLightYellow) {
    return ControlEntry{.name = name, .place = place, .caption = caption, .backColour = back};
}

// A result cell: white, black text, right-aligned, "0" until the first run.
// A screen reader reads its figure, then the row, column and unit.
constexpr ControlEntry Value(std::string_view name, int index, TwipsRect place,
                             std::string_view description,
                             std::array<std::string_view, 2> labelledBy) {
    ControlEntry c{.name = name,
                   .index = index,
                   .place = place,
                   .caption = "0",
                   .foreColour = kBlack,
                   .backColour = kWhite};
    c.alignment = Alignment::Right;
    c.accessibleDescription = description;
    c.labelledBy = labelledBy;
    return c;
}

// A caption whose half-width katakana a reader would spell out oddly, with the
// words it is to say instead.
constexpr ControlEntry Spoken(ControlEntry caption, std::string_view spoken) {
    caption.accessibleName = spoken;
    return caption;
}

constexpr ControlEntry Unit(std::string_view name, TwipsRect place, std::string_view caption,
                            Colour fore = kBlack) {
    return ControlEntry{.name = name, .place = place, .caption = caption, .foreColour = fore};
}

constexpr ControlEntry Notice() {
    ControlEntry c{.name = "Label14",
                   .place = {120, 2880, 5715, 255},
                   .caption = kRightsNotice,
                   .foreColour = kBlue,
                   .backColour = kTransparent};
    c.border = false;
    c.font = FontFace::Serif;
    return c;
}

}  // namespace table_rows

inline constexpr std::array kControls = [] {
    using namespace table_rows;
    ControlEntry list{.name = "cboSimType",
                      .kind = ControlKind::ComboBox,
                      .place = {1200, 1020, 2355, 315},
                      .foreColour = kBlue,
                      .backColour = kWhite};
    list.tabIndex = 7;
    list.alignment = Alignment::Left;
    list.accessibleName = "シミュレーションのパターン";
    list.labelledBy = {"Label5"};
    return std::array{
        // Inputs, in tab order: name, tab index, place in the write-back order.
        Input("txtDebt", 0, 0, {60, 480, 555, 315}, 4, "800", "借入額", "Label2"),
        Input("txtDebtBns", 1, 1, {1200, 480, 555, 315}, 4, "400", "ボーナス分借入額", "Label2"),
        Input("txtKinri", 2, 2, {2040, 480, 615, 315}, 5, "5.7", "年利", "Label91"),
        Input("txtPayTrm", 3, 3, {2940, 480, 315, 315}, 2, "20", "期間", "Label92"),
        Input("txtLoanYYYY", 4, 4, {3540, 480, 555, 315}, 4, "1992", "ローン契約締結 年",
              "Label89"),
        Input("txtLoanMM", 5, 5, {4380, 480, 315, 315}, 2, "8", "ローン契約締結 月", "Label89"),
        Input("txtDebtKuri", 6, 8, {60, 1020, 555, 315}, 3, "100", "繰り上げ額", "Label88"),
        list,
        Input("txtKuriYYYY", 8, 6, {3540, 1020, 555, 315}, 4, "", "繰り上げ予定 年", "Label90"),
        Input("txtKuriMM", 9, 7, {4380, 1020, 315, 315}, 2, "", "繰り上げ予定 月", "Label90"),
        Button("cmdSimulation", 10, {5040, 0, 855, 435}, "計算(&S)", true),
        Button("cmdClear", 11, {5040, 480, 855, 375}, "ｸﾘｱ(&C)"),
        Button("cmdExit", 12, {5040, 900, 855, 375}, "終了(&X)"),

        // Captions of the input area.
        Caption("Label1", {60, 0, 4935, 255}, "現在のﾛｰﾝと繰り上げに関する情報を入力して下さい",
                kCyan),
        Caption("Label2", {60, 240, 1995, 255}, "借入額(うちﾎﾞｰﾅｽ分)"),
        Caption("Label91", {2040, 240, 915, 255}, "年利"),
        Caption("Label92", {2940, 240, 615, 255}, "期間"),
        Caption("Label89", {3540, 240, 1455, 255}, "ﾛｰﾝ契約締結"),
        Caption("Label3", {600, 480, 615, 315}, "万円("),
        Caption("Label4", {1740, 480, 315, 315}, "）"),
        Caption("Label81", {2640, 480, 315, 315}, "％"),
        Caption("Label82", {3240, 480, 315, 315}, "年"),
        Caption("Label83", {4080, 480, 315, 315}, "年"),
        Caption("Label84", {4680, 480, 315, 315}, "月"),
        Caption("Label88", {60, 780, 1155, 255}, "繰り上げ額"),
        Spoken(Caption("Label5", {1200, 780, 2355, 255}, "ｼﾐｭﾚｰｼｮﾝのﾊﾟﾀｰﾝ"),
               "シミュレーションのパターン"),
        Caption("Label90", {3540, 780, 1455, 255}, "繰り上げ予定"),
        Caption("Label87", {600, 1020, 615, 315}, "万円"),
        Caption("Label85", {4080, 1020, 315, 315}, "年"),
        Caption("Label86", {4680, 1020, 315, 315}, "月"),

        // Result headings and row titles.
        Caption("Label16", {60, 1320, 1335, 255}, "計算結果", kCyan),
        Caption("Label6", {1380, 1320, 1515, 255}, "現状", kCyan),
        Caption("Label7", {2880, 1320, 1515, 255}, "繰り上げ後", kCyan),
        Caption("Label8", {4380, 1320, 1515, 255}, "差分", kCyan),
        Caption("Label9", {60, 1560, 1335, 255}, "毎月返済額"),
        Caption("Label10", {60, 1800, 1335, 255}, "ﾎﾞｰﾅｽ返済額"),
        Caption("Label11", {60, 2040, 1335, 255}, "残り返済期間"),
        Caption("Label12", {60, 2280, 1335, 255}, "残り返済合計"),
        Caption("Label18", {60, 2520, 4335, 255}, "利息分いくらお得？（差分－繰り上げ額）"),

        // Result cells, column by column (left edges 1380, 2880, 4380).
        Value("lblPayMon", 0, {1380, 1560, 1215, 255}, "毎月返済額 現状 円", {"Label9", "Label6"}),
        Unit("Label13", {2580, 1560, 315, 255}, "円"),
        Value("lblPayBns", 0, {1380, 1800, 1215, 255}, "ﾎﾞｰﾅｽ返済額 現状 円",
              {"Label10", "Label6"}),
        Unit("Label20", {2580, 1800, 315, 255}, "円"),
        Value("lblPayTrmYer", 0, {1380, 2040, 375, 255}, "残り返済期間 現状 年",
              {"Label11", "Label6"}),
        Unit("Label22", {1740, 2040, 315, 255}, "年"),
        Value("lblPayTrmMon", 0, {2040, 2040, 375, 255}, "残り返済期間 現状 ｹ月",
              {"Label11", "Label6"}),
        Unit("Label24", {2400, 2040, 495, 255}, "ｹ月"),
        Value("lblPayAll", 0, {1380, 2280, 1215, 255}, "残り返済合計 現状 円",
              {"Label12", "Label6"}),
        Unit("Label26", {2580, 2280, 315, 255}, "円"),

        Value("lblPayMon", 1, {2880, 1560, 1215, 255}, "毎月返済額 繰り上げ後 円",
              {"Label9", "Label7"}),
        Unit("Label15", {4080, 1560, 315, 255}, "円"),
        Value("lblPayBns", 1, {2880, 1800, 1215, 255}, "ﾎﾞｰﾅｽ返済額 繰り上げ後 円",
              {"Label10", "Label7"}),
        Unit("Label31", {4080, 1800, 315, 255}, "円"),
        Value("lblPayTrmYer", 1, {2880, 2040, 375, 255}, "残り返済期間 繰り上げ後 年",
              {"Label11", "Label7"}),
        Unit("Label29", {3240, 2040, 315, 255}, "年"),
        Value("lblPayTrmMon", 1, {3540, 2040, 375, 255}, "残り返済期間 繰り上げ後 ｹ月",
              {"Label11", "Label7"}),
        Unit("Label27", {3900, 2040, 495, 255}, "ｹ月"),
        Value("lblPayAll", 1, {2880, 2280, 1215, 255}, "残り返済合計 繰り上げ後 円",
              {"Label12", "Label7"}),
        Unit("Label34", {4080, 2280, 315, 255}, "円"),

        Value("lblPayMon", 2, {4380, 1560, 1215, 255}, "毎月返済額 差分 円", {"Label9", "Label8"}),
        Unit("Label17", {5580, 1560, 315, 255}, "円"),
        Value("lblPayBns", 2, {4380, 1800, 1215, 255}, "ﾎﾞｰﾅｽ返済額 差分 円",
              {"Label10", "Label8"}),
        Unit("Label39", {5580, 1800, 315, 255}, "円"),
        Value("lblPayTrmYer", 2, {4380, 2040, 375, 255}, "残り返済期間 差分 年",
              {"Label11", "Label8"}),
        Unit("Label37", {4740, 2040, 315, 255}, "年"),
        Value("lblPayTrmMon", 2, {5040, 2040, 375, 255}, "残り返済期間 差分 ｹ月",
              {"Label11", "Label8"}),
        Unit("Label35", {5400, 2040, 495, 255}, "ｹ月"),
        Value("lblPayAll", 2, {4380, 2280, 1215, 255}, "残り返済合計 差分 円",
              {"Label12", "Label8"}),
        Unit("Label42", {5580, 2280, 315, 255}, "円"),

        Value("lblProfit", -1, {4380, 2520, 1215, 255}, "利息分いくらお得？ 円", {"Label18"}),
        Unit("Label19", {5580, 2520, 315, 255}, "円", kSystemWindowText),

        Notice(),
    };
}();

// A control of the main window, by its row in kControls. Only the table's
// rows can become one: by name through Ctl (checked when compiling) or
// FindControl (for names from outside), or all of them through kControlIds.
class ControlId {
  public:
    constexpr std::uint16_t slot() const { return slot_; }
    constexpr const ControlEntry& entry() const { return kControls[slot_]; }
    friend constexpr bool operator==(ControlId, ControlId) = default;

  private:
    constexpr explicit ControlId(std::uint16_t slot) : slot_(slot) {}
    friend constexpr std::optional<ControlId> FindControl(std::string_view name, int index);
    friend struct ControlIds;

    std::uint16_t slot_;
};

constexpr std::optional<ControlId> FindControl(std::string_view name, int index = -1) {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].name == name && kControls[i].index == index) {
            return ControlId(static_cast<std::uint16_t>(i));
        }
    }
    return std::nullopt;
}

// A control named in the program's own code: a name the window does not have
// stops the build.
consteval ControlId Ctl(std::string_view name, int index = -1) {
    const auto found = FindControl(name, index);
    if (!found) throw std::logic_error("the main window has no such control");
    return *found;
}

struct ControlIds {
    template <std::size_t... Slot>
    static constexpr std::array<ControlId, sizeof...(Slot)> All(std::index_sequence<Slot...>) {
        return {ControlId(static_cast<std::uint16_t>(Slot))...};
    }
};

// Every control, in the order of kControls.
inline constexpr std::array kControlIds =
    ControlIds::All(std::make_index_sequence<kControls.size()>());

// A caption named as a control's label is one of the window's labels.
consteval bool CaptionsAreLabels() {
    for (const ControlEntry& control : kControls) {
        for (const std::string_view& caption : control.labelledBy) {
            if (caption.empty()) continue;
            const auto found = FindControl(caption);
            if (!found || found->entry().kind != ControlKind::Label) return false;
        }
    }
    return true;
}
static_assert(CaptionsAreLabels());

// The control's name as the window knows it: the name, and the index of an
// array member in brackets ("lblPayMon(1)").
inline std::string ControlName(ControlId id) {
    const ControlEntry& entry = id.entry();
    std::string name(entry.name);
    if (entry.index >= 0) name += "(" + std::to_string(entry.index) + ")";
    return name;
}

// The nine text boxes, in the order the program writes them back and clears them.
inline constexpr std::size_t kInputBoxCount = 9;
inline constexpr std::array kTextBoxes = [] {
    std::array<std::size_t, kInputBoxCount> rows{};
    std::size_t found = 0;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const int order = kControls[i].inputOrder;
        if (order < 0) continue;
        if (static_cast<std::size_t>(order) >= rows.size() ||
            kControls[i].kind != ControlKind::TextBox) {
            throw std::logic_error("a write-back place outside the nine text boxes");
        }
        rows[static_cast<std::size_t>(order)] = i;
        ++found;
    }
    if (found != rows.size()) throw std::logic_error("a text box without its write-back place");
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array{kControlIds[rows[I]]...};
    }
    (std::make_index_sequence<kInputBoxCount>());
}();

// The result table: five rows of cells, each row an array of the window with
// one cell per column, and the saving below them.
inline constexpr int kResultColumns = 3;  // current, after the prepayment, difference
enum ResultColumn : int { kCurrent = 0, kAfterPrepayment = 1, kDifference = 2 };

using ResultRow = std::array<ControlId, kResultColumns>;

template <int... Column>
consteval ResultRow ResultCells(std::string_view row, std::integer_sequence<int, Column...>) {
    return ResultRow{Ctl(row, Column)...};
}

consteval ResultRow ResultCells(std::string_view row) {
    return ResultCells(row, std::make_integer_sequence<int, kResultColumns>());
}

inline constexpr std::array kResultRows{
    ResultCells("lblPayMon"),     // monthly instalment
    ResultCells("lblPayBns"),     // bonus instalment
    ResultCells("lblPayTrmYer"),  // remaining term, whole years
    ResultCells("lblPayTrmMon"),  // remaining term, further months
    ResultCells("lblPayAll"),     // remaining total to pay
};
inline constexpr ControlId kProfitCell = Ctl("lblProfit");

// A menu of the menu bar or one of its items, by its row in kMenus; only Menu
// makes one, and it checks the name when compiling.
class MenuId {
  public:
    constexpr std::uint16_t slot() const { return slot_; }
    constexpr const MenuEntry& entry() const { return kMenus[slot_]; }

  private:
    constexpr explicit MenuId(std::uint16_t slot) : slot_(slot) {}
    friend consteval MenuId Menu(std::string_view name);

    std::uint16_t slot_;
};

consteval MenuId Menu(std::string_view name) {
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        if (kMenus[i].name == name) return MenuId(static_cast<std::uint16_t>(i));
    }
    throw std::logic_error("the main window has no such menu item");
}

}  // namespace harumoa
