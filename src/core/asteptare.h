#pragma once

#include <functional>

namespace kestrova {

// Runs a piece of work under the wait cursor. A database error is reported
// once the cursor is back, and counts as nothing done (false).
bool CuAsteptare(const std::function<bool()>& lucru);

}  // namespace kestrova
