#include "printforms/formular.h"

#include "core/functii.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace kestrova {

LiniiPagina IncepePagina(PageCanvas& tinta)
{
    tinta.ResetStare();
    const LiniiPagina l = tinta.isPreview() ? LiniiPagina{2, 1} : LiniiPagina{7, 3};
    if (tinta.isPreview())
        tinta.Cls();
    tinta.DrawWidth = l.subtire;
    return l;
}

void Casuta(PageCanvas& tinta, double x, double y)
{
    tinta.Line(x, y, x + 4, y + 4, true);
}

void RandCelule(PageCanvas& tinta, double x0, double y0, int n, double lungime)
{
    for (int i = 0; i <= n; ++i)
        tinta.Line(x0 + 4.5 * i, y0, x0 + 4.5 * i, y0 + 3);
    tinta.Line(x0, y0 + 3, x0 + lungime, y0 + 3);
}

void LiniePunctata(PageCanvas& tinta, double x1, double y1, double x2, double y2)
{
    tinta.DrawStyle = 2;
    tinta.Line(x1, y1, x2, y2);
    tinta.DrawStyle = 0;
}

void Scrie(PageCanvas& tinta, double x, double y, const QString& text)
{
    tinta.CurrentX = x;
    tinta.CurrentY = y;
    tinta.Print(text);
}

void ScrieValoare(PageCanvas& tinta, double x, double y, const QString& text)
{
    if (!text.isEmpty())
        Scrie(tinta, x, y, text);
}

QString TextNumarTiparit(qint64 numar)
{
    return (numar < 0 ? QString() : QStringLiteral(" ")) + QString::number(numar) + QLatin1Char(' ');
}

QString TextSuma(Currency suma)
{
    // The boxes of the forms hold the shortest form; the comma whatever the
    // PC's regional settings.
    return suma.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextData(const QDate& data, const QString& separator)
{
    if (!data.isValid())
        return {};
    return Functii::DouaCifre(data.day()) + separator + Functii::DouaCifre(data.month()) + separator +
           QString::number(data.year());
}

void DeseneazaSigla(PageCanvas& tinta, const ContextTiparire& ctx, const QString& fisier, double x, double y,
                    double w, double h, const QString& mesajLipsa)
{
    const QString cale = QDir(ctx.CaleAplicatie).filePath(fisier);
    QImage imagine;
    if (QFileInfo(cale).isFile()) {
        QImageReader cititor(cale);
        imagine = cititor.read();
    }
    if (imagine.isNull()) {
        ui().message(mesajLipsa);
        return;
    }
    tinta.PaintPicture(imagine, x, y, w, h);
}

} // namespace kestrova
