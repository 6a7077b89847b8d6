#pragma once
// The program password. [Generale] pass holds a salted PBKDF2-SHA256 hash in
// one text field: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
// An empty value means no password. A value in any other form is a password
// stored in the clear by an older version: it is still accepted, and the
// login rewrites it as a hash.

#include <QString>

namespace kestrova {

// The stored form of a password.
QString HashParola(const QString& parola);
// True when the typed text is the password of the stored value (exactly:
// letter case and blanks count). Compares in constant time.
bool ParolaCorecta(const QString& stocata, const QString& tastata);
// The stored value is an older password in the clear.
bool ParolaInClar(const QString& stocata);
// The stored value has the hash's prefix but cannot be a hash this program
// wrote: fields missing, or an iteration count outside 10,000 to 10,000,000
// (a larger one would freeze the login). Such a password is never computed;
// the administrator deletes the pass line and sets it again.
bool ParolaDeteriorata(const QString& stocata);

} // namespace kestrova
