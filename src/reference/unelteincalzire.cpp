#include "reference/unelteincalzire.h"

// Placeholder bodies: the tools are being built.
namespace kestrova::unelteincalzire {

std::vector<Sesiune> Sesiuni(const QString&) { return {}; }
NumereLipsa NumereNealocate(const std::vector<qint64>&) { return {}; }
std::optional<NumereLipsa> NumereNealocateDinFisier(const QString&, int) { return std::nullopt; }
std::optional<std::pair<QString, CampDispozitie>> ValidareDispozitie(const CampuriDispozitie&) { return std::nullopt; }
bool NumeroteazaDispozitii(const QString&, const CampuriDispozitie&) { return false; }
bool ImportaMar09(Database&) { return false; }
bool ReparaBazaGaz(const QString&) { return false; }

} // namespace kestrova::unelteincalzire
