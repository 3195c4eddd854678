#include "batch/outcome.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "batch/jsontext.h"
#include "calc/command/inputboxes.h"
#include "calc/command/resultcells.h"

namespace harumoa {
namespace {

// A key of an outcome's member, with the comma before it, kept in room of a
// fixed size so that it is copied as one block: a call to copy a dozen bytes
// costs more than the copy.
struct Key {
    static constexpr std::size_t kRoom = 32;
    std::array<char, kRoom> bytes{};
    std::size_t size = 0;

    // Copies the key, comma and all or without it, into `to`, which has room
    // for kRoom bytes; returns the end of the key.
    char* CopyTo(char* to, bool comma) const {
        std::memcpy(to, bytes.data() + (comma ? 0 : 1), kRoom - 1);
        return to + size - (comma ? 0 : 1);
    }
};

// A control as an outcome names it: its name as a JSON string, and as the
// key of a member with what goes before it.
struct NamedControl {
    ControlId id;
    std::string name;  // "txtDebt" as JSON
    Key key;           // ',' and then "txtDebt":
};

// What every outcome names, made once.
struct OutcomeNames {
    std::vector<NamedControl> all;       // in the order of the control table
    std::vector<NamedControl> texts;     // the boxes, in the order of kInputs
    std::vector<NamedControl> captions;  // the result cells, row by row, then the saving
};

NamedControl Named(ControlId id) {
    NamedControl named{id, {}, {}};
    AppendJsonString(named.name, ControlName(id));
    const std::string key = "," + named.name + ":";
    if (key.size() > Key::kRoom) throw std::logic_error("a control's name too long for a key");
    std::copy(key.begin(), key.end(), named.key.bytes.begin());
    named.key.size = key.size();
    return named;
}

const OutcomeNames& Names() {
    static const OutcomeNames names = [] {
        OutcomeNames made;
        for (const ControlId id : kControlIds) made.all.push_back(Named(id));
        for (const InputEntry& input : kInputs) made.texts.push_back(Named(BoxOf(input)));
        for (const ResultRow& row : kResultRows) {
            for (const ControlId id : row) made.captions.push_back(Named(id));
        }
        made.captions.push_back(Named(kProfitCell));
        return made;
    }();
    return names;
}

// The members of one of the outcome's objects: each control's key and what
// the form shows in it (a text box's text is its caption), written into room
// made once for all of them.
void AppendShown(std::string& out, const std::vector<NamedControl>& controls,
                 const HeadlessForm& form) {
    std::size_t bound = 2;
    for (const NamedControl& control : controls) {
        bound += Key::kRoom + JsonStringBound(form.Caption(control.id));
    }
    const std::size_t start = out.size();
    out.resize(start + bound);
    char* to = out.data() + start;
    *to++ = '{';
    for (const NamedControl& control : controls) {
        to = control.key.CopyTo(to, &control != &controls.front());
        to = WriteJsonString(to, form.Caption(control.id));
    }
    *to++ = '}';
    out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

void AppendOutcome(std::string& out, const HeadlessForm& form, const Message* message) {
    const OutcomeNames& names = Names();
    out += "{\"texts\":";
    AppendShown(out, names.texts, form);
    out += ",\"message\":";
    if (message) {
        out += "{\"text\":";
        AppendJsonString(out, message->text);
        out += ",\"icon\":";
        AppendJsonInteger(out, message->icon);
        out += ",\"title\":";
        AppendJsonString(out, message->title);
        out += '}';
    } else {
        out += "null";
    }
    const ControlId focus = form.Focus();
    out += ",\"focus\":";
    out += names.all[focus.slot()].name;
    out += ",\"selection\":";
    if (focus.entry().kind == ControlKind::TextBox) {
        const auto [start, length] = form.Selection(focus);
        out += '[';
        AppendJsonInteger(out, start);
        out += ',';
        AppendJsonInteger(out, length);
        out += ']';
    } else {
        out += "null";
    }
    out += ",\"captions\":";
    AppendShown(out, names.captions, form);
    out += '}';
}

void AppendError(std::string& out, std::string_view text) {
    out += "{\"error\":";
    AppendJsonString(out, text);
    out += '}';
}

}  // namespace harumoa
