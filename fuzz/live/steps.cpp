// Reading and writing the scripts of the live targets.
#include "fuzz/live/steps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

float Step::Float() {
    constexpr float kEdges[] = {1, 0, -1, 0.5f, 4, 300, -300, 1e-40f, 3e9f, -3e9f, FLT_MAX, -FLT_MAX, INFINITY, NAN};
    const size_t choice = Below(2 * std::size(kEdges));
    return choice < std::size(kEdges) ? kEdges[choice] : static_cast<int8_t>(Byte());
}

std::string Step::Text(std::span<const std::string> texts) {
    constexpr uint8_t kFirstLength = 0xF6;
    constexpr size_t kLengthUnit = 4;
    const uint8_t choice = Byte();
    if (choice < kFirstLength) return texts[choice % texts.size()];
    return std::string(AsText(Take((choice - kFirstLength) * kLengthUnit + 1)));
}

std::vector<Step> SplitScript(ByteSpan script) {
    std::vector<Step> steps;
    while (!script.empty()) {
        const size_t length = std::ranges::find(script, kStepSeparator) - script.begin();
        steps.emplace_back(script.first(length));
        script = script.subspan(std::min(length + 1, script.size()));
    }
    return steps;
}

Bytes JoinScript(const std::vector<Bytes>& steps) {
    Bytes script;
    for (const Bytes& step : steps) {
        script.insert(script.end(), step.begin(), step.end());
        script.push_back(kStepSeparator);
    }
    return script;
}

std::vector<std::string> NumberWords() {
    const std::string largest = "3" + std::string(38, '0');
    const std::string infinite = largest + "0";
    const std::string tiny = "0." + std::string(40, '0') + "1";
    return {"1",     "0",          "2",           "3",     "4",           "-1",     "0.5",          "9", "100", "-100",
            "70000", "2147483647", "-2147483648", largest, "-" + largest, infinite, "-" + infinite, tiny};
}
