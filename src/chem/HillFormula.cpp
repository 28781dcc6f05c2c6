#include "HillFormula.h"

#include <map>

std::string hillFormula(const std::vector<std::string> &elements)
{
    std::map<std::string, int> counts;
    for (const std::string &element : elements)
        ++counts[element];
    std::string formula;
    auto write = [&](const std::string &element) {
        const auto found = counts.find(element);
        if (found == counts.end())
            return;
        formula += element;
        if (found->second > 1)
            formula += std::to_string(found->second);
        counts.erase(found);
    };
    if (counts.count("C")) {
        write("C");
        write("H");
    }
    while (!counts.empty())
        write(counts.begin()->first);
    return formula;
}
