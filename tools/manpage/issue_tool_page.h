// The manual page of kalvor02-issue (section 1), made from its own help texts.
#pragma once

#include <string>

std::string IssueToolPage();
