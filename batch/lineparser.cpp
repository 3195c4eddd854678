#include "batch/lineparser.h"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <variant>

#include "batch/batchlimits.h"
#include "batch/jsontext.h"
#include "batch/overflownumbers.h"
#include "batch/utf8.h"
#include "calc/command/inputboxes.h"
#include "calc/inputs.h"

namespace harumoa {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kNotARun = "a run must be a JSON object";

bool IsBox(std::string_view key) {
    const std::optional<ControlId> control = FindControl(key);
    return control && control->entry().kind == ControlKind::TextBox;
}

bool IsKnownKey(std::string_view key) {
    return key == "today" || key == "cboSimType" || IsBox(key);
}

std::optional<Date> ParseDate(std::string_view text) {
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = -1;
        const char* begin = text.data() + from;
        const auto [end, error] = std::from_chars(begin, begin + count, value);
        return error == std::errc() && end == begin + count ? value : -1;
    };
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const Date date{number(0, 4), number(5, 2), number(8, 2)};
        const std::chrono::year_month_day day{std::chrono::year(date.year),
                                              std::chrono::month(static_cast<unsigned>(date.month)),
                                              std::chrono::day(static_cast<unsigned>(date.day))};
        if (date.year >= 0 && date.month >= 0 && date.day >= 0 && day.ok()) return date;
    }
    return std::nullopt;
}

// A member's value as far as any key cares: a string, the integer 0 or 1, or
// anything else (which no key takes).
using MemberValue = std::variant<std::monostate, std::string, std::int16_t>;

MemberValue Integer(bool zeroOrOne, std::int16_t value) {
    return zeroOrOne ? MemberValue(value) : MemberValue();
}

// The members of one run object, kept as a document would keep them: a
// repeated key stays in its first place and takes its last value. The first
// unknown key already makes the run wrong, so that only the known keys before
// it still count; at most the eleven known keys are held.
class RunBuilder {
  public:
    RunBuilder() { known_.reserve(kInputs.size() + 2); }

    void Key(std::string key) {
        slot_ = nullptr;
        for (Member& member : known_) {
            if (member.key == key) {
                slot_ = &member;
                return;
            }
        }
        if (unknown_) return;
        if (IsKnownKey(key)) {
            known_.push_back({std::move(key), {}});
            slot_ = &known_.back();
        } else {
            unknown_ = std::move(key);
        }
    }

    void Assign(MemberValue value) {
        if (slot_) slot_->value = std::move(value);
        slot_ = nullptr;
    }

    // An object or an array, which no key takes. Set as the alternative
    // itself: moving in a whole variant that holds it, GCC 12 under the
    // sanitizers at -O1 takes the integer it does not hold for uninitialised
    // (a false -Wmaybe-uninitialized).
    void AssignOther() {
        if (slot_) slot_->value = std::monostate();
        slot_ = nullptr;
    }

    // The run, its texts put into `into`, or the error of its first wrong
    // member.
    std::variant<std::string, RunRequest> Check(ParsedLine& into) && {
        RunRequest run;
        run.firstText = into.texts.size();
        for (Member& member : known_) {
            std::string* text = std::get_if<std::string>(&member.value);
            if (member.key == "today") {
                if (!text) return std::string("\"today\" must be a string");
                run.today = ParseDate(*text);
                if (!run.today) return "\"today\" must be a date \"YYYY-MM-DD\": " + *text;
            } else if (member.key == "cboSimType") {
                const std::int16_t* index = std::get_if<std::int16_t>(&member.value);
                if (!index) return std::string("\"cboSimType\" must be the integer 0 or 1");
                run.pattern = *index;
            } else {
                if (!text) return "\"" + member.key + "\" must be a string";
                into.texts.push_back(
                    {*FindControl(member.key), into.textBytes.size(), text->size()});
                into.textBytes += *text;
            }
        }
        if (unknown_) return "unknown key \"" + *unknown_ + "\"";
        run.textCount = into.texts.size() - run.firstText;
        return run;
    }

  private:
    struct Member {
        std::string key;
        MemberValue value;
    };
    std::vector<Member> known_;
    std::optional<std::string> unknown_;
    Member* slot_ = nullptr;  // where the value after the last key goes
};

// Reads a plain line: a run, or an array of runs, whose members are known
// keys with strings that hold no escape, no control character and only
// well-formed UTF-8, or 0 or 1 for the pattern; blanks where JSON allows
// them. Such a line is valid JSON, within every limit, and its runs are those
// the JSON library's reader gives. Anything else, even where it would run,
// is left to that reader (Read gives false).
class PlainLineReader {
  public:
    PlainLineReader(std::string_view line, ParsedLine& into) : line_(line), into_(into) {}

    bool Read() {
        SkipBlanks();
        if (Peek() == '[') {
            ++at_;
            into_.array = true;
            SkipBlanks();
            for (;;) {
                if (into_.runs.size() == kMaxRuns || !Run()) return false;
                SkipBlanks();
                if (Take(']')) break;
                if (!Take(',')) return false;
                SkipBlanks();
            }
        } else if (!Run()) {
            return false;
        }
        SkipBlanks();
        return at_ == line_.size();
    }

  private:
    static constexpr int kEnd = -1;

    int Peek() const { return at_ < line_.size() ? static_cast<unsigned char>(line_[at_]) : kEnd; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }
    void SkipBlanks() {
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t' ||
                                      line_[at_] == '\r' || line_[at_] == '\n')) {
            ++at_;
        }
    }

    // A string without escapes, its contents in `text`.
    bool PlainString(std::string_view& text) {
        if (!Take('"')) return false;
        const char* const begin = line_.data() + at_;
        const char* const end = line_.data() + line_.size();
        const char* next = begin;
        for (;;) {
            while (next != end && kPlainInJsonString[static_cast<unsigned char>(*next)]) ++next;
            if (next == end) return false;
            if (*next == '"') break;
            // An escape or a control character, else a character past ASCII.
            if (static_cast<unsigned char>(*next) < 0x80) return false;
            const Utf8Front front = Utf8FrontOf(std::string_view(next, end));
            if (!front.complete) return false;
            next += front.size;
        }
        text = std::string_view(begin, next);
        at_ = static_cast<std::size_t>(next + 1 - line_.data());
        return true;
    }

    // One run object, from its '{'.
    bool Run() {
        if (!Take('{')) return false;
        RunRequest run;
        run.firstText = into_.texts.size();
        SkipBlanks();
        if (!Take('}')) {
            for (;;) {
                if (!Member(run)) return false;
                SkipBlanks();
                if (Take('}')) break;
                if (!Take(',')) return false;
                SkipBlanks();
            }
        }
        run.textCount = into_.texts.size() - run.firstText;
        into_.runs.push_back(run);
        return true;
    }

    bool Member(RunRequest& run) {
        std::string_view key;
        if (!PlainString(key)) return false;
        SkipBlanks();
        if (!Take(':')) return false;
        SkipBlanks();
        if (key == "cboSimType") {
            const int digit = Peek();
            if (digit != '0' && digit != '1') return false;
            // What follows must end the member, or the line goes to the library.
            ++at_;
            run.pattern = static_cast<std::int16_t>(digit - '0');
            return true;
        }
        std::string_view text;
        if (key == "today") {
            if (!PlainString(text)) return false;
            run.today = ParseDate(text);
            return run.today.has_value();
        }
        const InputEntry* input = nullptr;
        for (const InputEntry& entry : kInputs) {
            if (entry.box == key) input = &entry;
        }
        if (!input || !PlainString(text)) return false;
        PutText(run, BoxOf(*input), text);
        return true;
    }

    // A repeated box keeps its first place and takes its last text.
    void PutText(const RunRequest& run, ControlId box, std::string_view text) {
        const TypedText added{box, into_.textBytes.size(), text.size()};
        into_.textBytes += text;
        for (std::size_t i = run.firstText; i < into_.texts.size(); ++i) {
            if (into_.texts[i].box == box) {
                into_.texts[i] = added;
                return;
            }
        }
        into_.texts.push_back(added);
    }

    std::string_view line_;
    std::size_t at_ = 0;
    ParsedLine& into_;
};

// The SAX handler: builds the runs as the parser reads them, remembers the
// first wrong run for when the whole line has parsed, and stops the parser at
// a limit.
class RunCollector {
  public:
    explicit RunCollector(ParsedLine& into) : into_(into) {}

    bool null() { return Scalar({}); }
    bool boolean(bool) { return Scalar({}); }
    bool number_integer(Json::number_integer_t value) {
        return Scalar(Integer(value == 0 || value == 1, static_cast<std::int16_t>(value & 1)));
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Scalar(Integer(value <= 1, static_cast<std::int16_t>(value & 1)));
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar({}); }
    bool string(Json::string_t& text) { return Scalar(std::move(text)); }
    bool binary(Json::binary_t&) { return Scalar({}); }

    bool start_object(std::size_t) { return Open(true); }
    bool key(Json::string_t& key) {
        if (AtMembers()) run_->Key(std::move(key));
        return true;
    }
    bool end_object() {
        if (AtMembers()) FinishRun();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        invalid_ = std::string("not valid JSON: ") + error.what();
        invalidAt_ = position;
        return false;
    }

    // The reader takes a NUL byte outside a string for the end of the line,
    // so a line it read without a fault, or whose fault it found only once it
    // had reached the NUL, is wrong for the NUL. A limit is met before.
    void RefuseNul(std::string_view line) {
        const std::size_t at = line.find('\0');
        if (limit_ || at == std::string_view::npos || (invalid_ && invalidAt_ <= at)) return;
        invalid_ = "not valid JSON: a NUL byte at column " + std::to_string(at + 1);
    }

    void Finish() && {
        if (limit_) {
            into_.error = std::move(limit_);
        } else if (invalid_) {
            into_.error = std::move(invalid_);
        } else if (wrong_) {
            into_.error = std::move(wrong_);
        } else {
            into_.array = array_;
            return;
        }
        into_.runs.clear();
        into_.texts.clear();
        into_.textBytes.clear();
    }

  private:
    enum class Place { kTop, kRun, kMember, kInner };

    // Where the value that starts now stands.
    Place PlaceOfValue() const {
        if (depth_ == 0) return Place::kTop;
        if (array_ && depth_ == 1) return Place::kRun;
        return AtMembers() ? Place::kMember : Place::kInner;
    }
    bool AtMembers() const { return run_ && depth_ == runDepth_; }

    bool Scalar(MemberValue value) {
        const Place place = PlaceOfValue();
        if (place == Place::kRun && !CountRun()) return false;
        if (place == Place::kTop || place == Place::kRun) Wrong(std::string(kNotARun));
        if (place == Place::kMember) run_->Assign(std::move(value));
        return true;
    }

    bool Open(bool object) {
        const Place place = PlaceOfValue();
        if (place == Place::kRun && !CountRun()) return false;
        if (++depth_ > kMaxDepth) return Stop(TooDeepError());
        switch (place) {
            case Place::kTop:
                if (object) StartRun();
                array_ = !object;
                break;
            case Place::kRun:
                if (object) {
                    StartRun();
                } else {
                    Wrong(std::string(kNotARun));
                }
                break;
            case Place::kMember:
                run_->AssignOther();
                break;
            case Place::kInner:
                break;
        }
        return true;
    }

    bool CountRun() { return ++runCount_ <= kMaxRuns || Stop(TooManyRunsError()); }

    void StartRun() {
        if (wrong_) return;  // the line's answer is known; its runs are not needed
        run_.emplace();
        runDepth_ = depth_;
    }

    void FinishRun() {
        auto checked = std::move(*run_).Check(into_);
        run_.reset();
        if (auto* run = std::get_if<RunRequest>(&checked)) {
            into_.runs.push_back(*run);
        } else {
            Wrong(std::move(std::get<std::string>(checked)));
        }
    }

    void Wrong(std::string error) {
        if (wrong_) return;
        wrong_ = std::move(error);
        into_.runs.clear();
        into_.texts.clear();
        into_.textBytes.clear();
    }

    bool Stop(std::string limit) {
        limit_ = std::move(limit);
        return false;
    }

    int depth_ = 0;
    bool array_ = false;
    std::size_t runCount_ = 0;
    std::optional<RunBuilder> run_;  // the run being read, while no run was wrong
    int runDepth_ = 0;
    ParsedLine& into_;
    std::optional<std::string> wrong_;
    std::optional<std::string> invalid_;
    std::size_t invalidAt_ = 0;  // the bytes the reader had read when it found the fault
    std::optional<std::string> limit_;
};

}  // namespace

void ParsedLine::Clear() {
    error.reset();
    array = false;
    runs.clear();
    texts.clear();
    textBytes.clear();
}

void ParseLineWithJsonLibrary(std::string_view line, ParsedLine& into) {
    into.Clear();
    if (line.size() > kMaxLineBytes) {
        into.error = LineTooLongError();
        return;
    }
    const std::optional<std::string> masked = MaskOverflowingNumbers(line);
    const std::string_view text = masked ? std::string_view(*masked) : line;
    RunCollector collector(into);
    Json::sax_parse(text.begin(), text.end(), &collector);
    collector.RefuseNul(line);
    std::move(collector).Finish();
}

void ParseLine(std::string_view line, ParsedLine& into) {
    into.Clear();
    if (line.size() <= kMaxLineBytes && PlainLineReader(line, into).Read()) return;
    ParseLineWithJsonLibrary(line, into);
}

}  // namespace harumoa
