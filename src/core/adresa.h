#pragma once
// A family's address as every list, document and workbook writes it: the
// locality, then ", " + the street word + " " + street, ", nr. " + number,
// ", bl. " + block (where the caller writes the block), ", sc. " +
// staircase, ", ap. " + flat, each part only when its field is neither Null
// nor empty. The street word is the settings' StrSat ("str.", or "sat" in a
// village office), read through Functii::CuvantStrada as the main list reads
// it: nothing when the setting holds no word.

#include "platform/db/database.h"

#include <QString>
#include <QStringView>

namespace kestrova {

// The address fields of a family, as read (a Null field is empty).
struct VedereAdresa {
    QStringView localitate, strada, nr, sc, ap;
    QStringView bloc = {};
};

// The street word of the outputs that wrote "str." before the settings had
// a word of their own (the decisions, the declarations, the payment list):
// the settings' word, or "str." when they hold none.
QString CuvantStradaSauStr(const QString& strSat);

// Writes the address at the end of `t`. Without `blancDupaCuvant` the street
// follows its word with no blank between them.
void AdaugaAdresa(QString& t, const VedereAdresa& a, const QString& strSat, bool blancDupaCuvant = true);
QString TextAdresa(const VedereAdresa& a, const QString& strSat, bool blancDupaCuvant = true);
// The address of a row holding the columns Localitate, Strada, Nr, Sc and Ap
// (and Bloc, written only `cuBloc`).
QString AdresaDinRand(const Row& r, const QString& strSat, bool cuBloc = false);

} // namespace kestrova
