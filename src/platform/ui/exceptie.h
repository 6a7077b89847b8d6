#pragma once
// A failure that is neither the database's nor a file's, as the clerk reads it.

#include <QString>
#include <exception>

namespace kestrova {

// An amount too large for the program, or a fault of the program itself,
// told in Romanian; the exception's own text goes to the log.
QString TextExceptie(const std::exception& e);

} // namespace kestrova
