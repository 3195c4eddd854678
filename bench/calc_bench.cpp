// Cost of one calculate command on the headless window, and of reading a
// typed number.
#include <benchmark/benchmark.h>

#include "calc/command/simulation.h"
#include "platform/message.h"
#include "platform/numbers.h"
#include "platform/today.h"
#include "window/commands/startup.h"
#include "window/model/headlessform.h"

namespace {

using namespace harumoa;

void RunWorkedExample(benchmark::State& state) {
    ScopedMessagePresenter quiet([](const Message&) {});
    ScopedClock clock(Date{2002, 8, 30});
    HeadlessForm form;
    FormLoad(form);
    form.SetText(Ctl("txtKuriMM"), "9");
    form.SetListIndex(Ctl("cboSimType"), static_cast<std::int16_t>(state.range(0)));
    // Loading and filling in the form come before the loop, so only the calculation and the
    // reading of its caption are timed.
    for (auto _ : state) {
        RunSimulation(form);
        benchmark::DoNotOptimize(form.Caption(Ctl("lblProfit")).data());
    }
    // The last caption is printed beside the time, so a changed result shows up along with a
    // changed speed.
    state.SetLabel(form.Caption(Ctl("lblProfit")));
}
BENCHMARK(RunWorkedExample)->Arg(0)->Arg(1)->ArgName("pattern");

void ReadNumber(benchmark::State& state) {
    const char* const texts[] = {"800", "5.7", "８００万", " 12.5円", ""};
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(LeadingNumber(text));
    }
    // The 5 is the length of `texts` and must change with it: the rate counts texts read, so 1000
    // iterations make 5000 items.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(ReadNumber);

}  // namespace

BENCHMARK_MAIN();
