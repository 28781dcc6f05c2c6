// libFuzzer target for the answer-file field reader ("AlkanePic.txt").
#include "ListText.h"
#include "TextDecoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "answer fields: %s\n", what);
        std::abort();
    }
}

std::vector<QuizValue> checkFields(std::string_view bytes, std::size_t count)
{
    std::vector<QuizValue> fields = parseAnswerFields(bytes, count);
    require(fields.size() == count, "not exactly `count` fields");
    for (const QuizValue &field : fields) {
        require(field.isUnset() || field.isText(), "a field that is neither unset nor text");
        if (field.isUnset())
            continue;
        const std::string text = field.toText();
        require(!text.empty(), "an empty field that is set");
        require(text.size() <= MaxNameBytes, "a field longer than MaxNameBytes");
        require(isValidUtf8(text), "a field that is not UTF-8");
        require(text.find_first_of("\r\n") == std::string::npos, "a line end inside a field");
    }
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<QuizValue> all = checkFields(bytes, QuizState::MaxEntries);
    // Reading fewer fields reads the same first fields.
    const std::vector<QuizValue> few = checkFields(bytes, 4);
    for (std::size_t k = 0; k < few.size(); ++k)
        require(few[k] == all[k], "a smaller count changes the fields it reads");
    require(checkFields(bytes, 0).empty(), "fields read for a count of 0");
    return 0;
}
