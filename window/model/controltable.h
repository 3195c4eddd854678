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
    int tabIndex = -1;  // -1: the tab key never stops here
    bool border = true;
    Alignment alignment = Alignment::Center;
    FontFace font = FontFace::Gothic;
    bool defaultButton = false;
    // What a screen reader says for the control, where its caption or text
    // would not do; a result cell has none, so that its figure is read.
    std::string_view accessibleName{};
    // The captions beside the control that say what it holds, by name: a text
    // box's or the list's heading; a result cell's row title, then its column
    // heading.
    std::array<std::string_view, 2> labelledBy{};
    // A result cell's unit, the caption after it, by name. A reader adds the
    // row, column and unit after the figure (AccessibleDescription).
    std::string_view unit{};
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

constexpr ControlEntry TextBox(std::string_view name, int tab, TwipsRect place,
                               std::string_view text, std::string_view accessible,
                               std::string_view heading) {
    ControlEntry c{.name = name,
                   .kind = ControlKind::TextBox,
                   .place = place,
                   .caption = text,
                   .foreColour = kBlue,
                   .backColour = kSystemWindowBackground};
    c.tabIndex = tab;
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
                             std::array<std::string_view, 2> labelledBy, std::string_view unit) {
    ControlEntry c{.name = name,
                   .index = index,
                   .place = place,
                   .caption = "0",
                   .foreColour = kBlack,
                   .backColour = kWhite};
    c.alignment = Alignment::Right;
    c.labelledBy = labelledBy;
    c.unit = unit;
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
        TextBox("txtDebt", 0, {60, 480, 555, 315}, "800", "借入額", "Label2"),
        TextBox("txtDebtBns", 1, {1200, 480, 555, 315}, "400", "ボーナス分借入額", "Label2"),
        TextBox("txtKinri", 2, {2040, 480, 615, 315}, "5.7", "年利", "Label91"),
        TextBox("txtPayTrm", 3, {2940, 480, 315, 315}, "20", "期間", "Label92"),
        TextBox("txtLoanYYYY", 4, {3540, 480, 555, 315}, "1992", "ローン契約締結 年", "Label89"),
        TextBox("txtLoanMM", 5, {4380, 480, 315, 315}, "8", "ローン契約締結 月", "Label89"),
        TextBox("txtDebtKuri", 6, {60, 1020, 555, 315}, "100", "繰り上げ額", "Label88"),
        list,
        TextBox("txtKuriYYYY", 8, {3540, 1020, 555, 315}, "", "繰り上げ予定 年", "Label90"),
        TextBox("txtKuriMM", 9, {4380, 1020, 315, 315}, "", "繰り上げ予定 月", "Label90"),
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
        Value("lblPayMon", 0, {1380, 1560, 1215, 255}, {"Label9", "Label6"}, "Label13"),
        Unit("Label13", {2580, 1560, 315, 255}, "円"),
        Value("lblPayBns", 0, {1380, 1800, 1215, 255}, {"Label10", "Label6"}, "Label20"),
        Unit("Label20", {2580, 1800, 315, 255}, "円"),
        Value("lblPayTrmYer", 0, {1380, 2040, 375, 255}, {"Label11", "Label6"}, "Label22"),
        Unit("Label22", {1740, 2040, 315, 255}, "年"),
        Value("lblPayTrmMon", 0, {2040, 2040, 375, 255}, {"Label11", "Label6"}, "Label24"),
        Unit("Label24", {2400, 2040, 495, 255}, "ｹ月"),
        Value("lblPayAll", 0, {1380, 2280, 1215, 255}, {"Label12", "Label6"}, "Label26"),
        Unit("Label26", {2580, 2280, 315, 255}, "円"),

        Value("lblPayMon", 1, {2880, 1560, 1215, 255}, {"Label9", "Label7"}, "Label15"),
        Unit("Label15", {4080, 1560, 315, 255}, "円"),
        Value("lblPayBns", 1, {2880, 1800, 1215, 255}, {"Label10", "Label7"}, "Label31"),
        Unit("Label31", {4080, 1800, 315, 255}, "円"),
        Value("lblPayTrmYer", 1, {2880, 2040, 375, 255}, {"Label11", "Label7"}, "Label29"),
        Unit("Label29", {3240, 2040, 315, 255}, "年"),
        Value("lblPayTrmMon", 1, {3540, 2040, 375, 255}, {"Label11", "Label7"}, "Label27"),
        Unit("Label27", {3900, 2040, 495, 255}, "ｹ月"),
        Value("lblPayAll", 1, {2880, 2280, 1215, 255}, {"Label12", "Label7"}, "Label34"),
        Unit("Label34", {4080, 2280, 315, 255}, "円"),

        Value("lblPayMon", 2, {4380, 1560, 1215, 255}, {"Label9", "Label8"}, "Label17"),
        Unit("Label17", {5580, 1560, 315, 255}, "円"),
        Value("lblPayBns", 2, {4380, 1800, 1215, 255}, {"Label10", "Label8"}, "Label39"),
        Unit("Label39", {5580, 1800, 315, 255}, "円"),
        Value("lblPayTrmYer", 2, {4380, 2040, 375, 255}, {"Label11", "Label8"}, "Label37"),
        Unit("Label37", {4740, 2040, 315, 255}, "年"),
        Value("lblPayTrmMon", 2, {5040, 2040, 375, 255}, {"Label11", "Label8"}, "Label35"),
        Unit("Label35", {5400, 2040, 495, 255}, "ｹ月"),
        Value("lblPayAll", 2, {4380, 2280, 1215, 255}, {"Label12", "Label8"}, "Label42"),
        Unit("Label42", {5580, 2280, 315, 255}, "円"),

        Value("lblProfit", -1, {4380, 2520, 1215, 255}, {"Label18"}, "Label19"),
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

    // Every control, in the order of kControls.
    static constexpr std::array<ControlId, kControls.size()> All() {
        std::array<ControlId, kControls.size()> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i].slot_ = static_cast<std::uint16_t>(i);
        return all;
    }

  private:
    constexpr ControlId() = default;
    friend constexpr std::optional<ControlId> FindControl(std::string_view name, int index);

    std::uint16_t slot_ = 0;
};

inline constexpr std::array kControlIds = ControlId::All();

constexpr std::optional<ControlId> FindControl(std::string_view name, int index = -1) {
    for (const ControlId id : kControlIds) {
        if (id.entry().name == name && id.entry().index == index) return id;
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

// A caption named as a control's label or unit is one of the window's labels.
constexpr bool IsLabel(std::string_view name) {
    const auto found = FindControl(name);
    return found && found->entry().kind == ControlKind::Label;
}

consteval bool CaptionsAreLabels() {
    for (const ControlEntry& control : kControls) {
        for (const std::string_view& caption : control.labelledBy) {
            if (!caption.empty() && !IsLabel(caption)) return false;
        }
        if (!control.unit.empty() && !IsLabel(control.unit)) return false;
    }
    return true;
}
static_assert(CaptionsAreLabels());

// The control's name as the window knows it: the name, and the index of an
// array member in brackets ("lblPayMon(1)").
inline std::string ControlName(ControlId id) {
    const ControlEntry& entry = id.entry();
    std::string name(entry.name);
    if (entry.index >= 0) {
        // Appended piece by piece: GCC 12 at -O3 takes "(" + std::string for
        // an overlapping copy (GCC bug 105329, a false -Wrestrict).
        name += '(';
        name += std::to_string(entry.index);
        name += ')';
    }
    return name;
}

// What a screen reader adds after a result cell's figure: the captions of its
// row title, its column heading and its unit, each without an aside in
// brackets ("毎月返済額 現状 円", "利息分いくらお得？ 円"). Empty for a control
// without a unit.
inline std::string AccessibleDescription(ControlId id) {
    const ControlEntry& entry = id.entry();
    if (entry.unit.empty()) return {};
    std::string description;
    for (const std::string_view name : {entry.labelledBy[0], entry.labelledBy[1], entry.unit}) {
        if (name.empty()) continue;
        std::string_view words = FindControl(name)->entry().caption;
        words = words.substr(0, words.find("（"));
        if (!description.empty()) description += ' ';
        description += words;
    }
    return description;
}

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
