#pragma once
// The text that scrolls on the About page.
#include <string>
#include <vector>

namespace vorn {

std::vector<std::string> AboutText();

}  // namespace vorn
