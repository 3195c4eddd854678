#include "batch/batchrunner.h"

#include <array>
#include <charconv>
#include <chrono>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "calc/simulation.h"
#include "platform/message.h"
#include "platform/today.h"
#include "window/headlessform.h"
#include "window/startup.h"

namespace harumoa {
namespace {

using Json = nlohmann::ordered_json;

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One run as the line asks for it, checked before anything runs.
struct RunRequest {
    std::optional<Date> today;
    std::vector<std::pair<ControlId, std::string>> texts;
    std::optional<std::int16_t> pattern;
};

bool IsBox(std::string_view key) {
    const std::optional<ControlId> control = FindControl(key);
    return control && control->entry().kind == ControlKind::TextBox;
}

Date ParseDate(const std::string& text) {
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
    throw BadInput("\"today\" must be a date \"YYYY-MM-DD\": " + text);
}

RunRequest ParseRun(const Json& object) {
    if (!object.is_object()) throw BadInput("a run must be a JSON object");
    RunRequest run;
    for (const auto& [key, value] : object.items()) {
        if (key == "today") {
            if (!value.is_string()) throw BadInput("\"today\" must be a string");
            run.today = ParseDate(value.get<std::string>());
        } else if (key == "cboSimType") {
            if (!value.is_number_integer() || (value != 0 && value != 1)) {
                throw BadInput("\"cboSimType\" must be the integer 0 or 1");
            }
            run.pattern = value.get<std::int16_t>();
        } else if (IsBox(key)) {
            if (!value.is_string()) throw BadInput("\"" + key + "\" must be a string");
            run.texts.emplace_back(*FindControl(key), value.get<std::string>());
        } else {
            throw BadInput("unknown key \"" + key + "\"");
        }
    }
    return run;
}

Json Outcome(const HeadlessForm& form, const std::optional<Message>& message) {
    Json out;
    Json texts = Json::object();
    for (const ControlId box : kTextBoxes) texts[std::string(box.entry().name)] = form.Text(box);
    out["texts"] = std::move(texts);
    out["message"] =
        message ? Json{{"text", message->text}, {"icon", message->icon}, {"title", message->title}}
                : Json(nullptr);
    const ControlId focus = form.Focus();
    out["focus"] = ControlName(focus);
    if (focus.entry().kind == ControlKind::TextBox) {
        const auto [start, length] = form.Selection(focus);
        out["selection"] = Json::array({start, length});
    } else {
        out["selection"] = nullptr;
    }
    Json captions = Json::object();
    for (const ResultRow& row : kResultRows) {
        for (const ControlId cell : row) captions[ControlName(cell)] = form.Caption(cell);
    }
    captions[ControlName(kProfitCell)] = form.Caption(kProfitCell);
    out["captions"] = std::move(captions);
    return out;
}

Json RunAll(const std::vector<RunRequest>& runs) {
    std::optional<Message> last;
    ScopedMessagePresenter presenter([&](const Message& m) { last = m; });
    // Start-up and every run read the date of the latest run that named one.
    Date today = !runs.empty() && runs.front().today ? *runs.front().today : Today();
    ScopedClock clock([&] { return today; });

    HeadlessForm form;
    FormLoad(form);
    Json outcomes = Json::array();
    for (const RunRequest& run : runs) {
        if (run.today) today = *run.today;
        for (const auto& [box, text] : run.texts) form.SetText(box, text);
        if (run.pattern) form.SetListIndex(Ctl("cboSimType"), *run.pattern);
        last.reset();
        RunSimulation(form);
        outcomes.push_back(Outcome(form, last));
    }
    return outcomes;
}

}  // namespace

std::string RunBatchLine(std::string_view line) {
    Json result;
    try {
        const Json input = Json::parse(line);
        std::vector<RunRequest> runs;
        if (input.is_array()) {
            for (const Json& element : input) runs.push_back(ParseRun(element));
            result = RunAll(runs);
        } else {
            runs.push_back(ParseRun(input));
            result = RunAll(runs).at(0);
        }
    } catch (const Json::parse_error& e) {
        result = Json{{"error", std::string("not valid JSON: ") + e.what()}};
    } catch (const BadInput& e) {
        result = Json{{"error", e.what()}};
    }
    return result.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void RunBatch(std::istream& in, std::ostream& out) {
    std::string line;
    while (std::getline(in, line)) out << RunBatchLine(line) << '\n' << std::flush;
}

}  // namespace harumoa
