#pragma once
// Reading the words of a designgen command line.
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace designgen {

// The whole number `s`; `what` names the option in the message when it is none.
inline long long ToInt(const std::string& s, const std::string& what) {
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || *end != 0) throw std::runtime_error(what + ": \"" + s + "\" is not a number");
    return v;
}

// The non-empty parts of `s` between the separators.
inline std::vector<std::string> SplitList(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep)) {
        if (!part.empty()) out.push_back(part);
    }
    return out;
}

}  // namespace designgen
