#pragma once
// What a scanned list holds, as plain vectors for comparing in tests.

#include <string>
#include <vector>

#include "picture_list.h"
#include "sort_key.h"

namespace ombrix::test {

// The entries' names in list order.
inline std::vector<std::string> names(const PictureList& list) {
    std::vector<std::string> result;
    for (std::size_t i = 1; i <= list.count(); ++i) result.emplace_back(list.name(i));
    return result;
}

// The entries' sort keys in list order.
inline std::vector<std::string> keys(const PictureList& list) {
    std::vector<std::string> result;
    for (std::size_t i = 1; i <= list.count(); ++i) result.push_back(sortKeyOf(list.name(i)));
    return result;
}

}  // namespace ombrix::test
