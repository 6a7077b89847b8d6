#include "core/globals.h"
#include "decisions/deschidedocument.h"
#include "platform/ui/scriptedui.h"
#include "support/testsupport.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

const QString kEroare = QStringLiteral(
    "Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer\r\n");

struct AppWordVechi {
    std::uint8_t v = AppWord;
    ~AppWordVechi() { AppWord = v; }
};

} // namespace

TEST(DeschideDocument, DupaAppWord)
{
    AppWordVechi pastrat;
    const QString cale = QStringLiteral("/tmp/prog/Disp.rtf");
    struct Caz {
        int appWord;
        ScriptedUi::Kind kind;
        QString program;
        QStringList argumente;
    };
    const QList<Caz> cazuri = {
        {1, ScriptedUi::Kind::OpenExternal, cale, {}},
        {2, ScriptedUi::Kind::StartProgram, QStringLiteral("soffice"), {QStringLiteral("--writer"), cale}},
        {3, ScriptedUi::Kind::OpenExternal, cale, {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.appWord);
        test::ScopedUi scoped;
        AppWord = static_cast<std::uint8_t>(c.appWord);
        DeschideDocument(cale);
        ASSERT_EQ(scoped->shown().size(), 1);
        EXPECT_EQ(scoped->shown()[0].kind, c.kind);
        EXPECT_EQ(scoped->shown()[0].text, c.program);
        if (c.kind == ScriptedUi::Kind::StartProgram) {
            EXPECT_EQ(scoped->shown()[0].arguments, c.argumente);
        }
    }
    for (int nimic : {0, 6, 255}) {
        SCOPED_TRACE(nimic);
        test::ScopedUi scoped;
        AppWord = static_cast<std::uint8_t>(nimic);
        DeschideDocument(cale);
        EXPECT_TRUE(scoped->shown().isEmpty());
    }
}

TEST(DeschideDocument, EsecSpusCuMotivul)
{
    AppWordVechi pastrat;
    for (int appWord : {1, 2, 3}) {
        SCOPED_TRACE(appWord);
        test::ScopedUi scoped;
        scoped->externalSucceeds = false;
        AppWord = static_cast<std::uint8_t>(appWord);
        DeschideDocument(QStringLiteral("/tmp/x.rtf"));
        ASSERT_EQ(scoped->messages().size(), 1);
        EXPECT_TRUE(scoped->messages()[0].startsWith(kEroare));
        EXPECT_GT(scoped->messages()[0].size(), kEroare.size());
    }
    // WPS: started when installed, otherwise the same message names why.
    for (int appWord : {4, 5}) {
        SCOPED_TRACE(appWord);
        test::ScopedUi scoped;
        AppWord = static_cast<std::uint8_t>(appWord);
        DeschideDocument(QStringLiteral("/tmp/x.rtf"));
        if (QStandardPaths::findExecutable(QStringLiteral("wps")).isEmpty()) {
            ASSERT_EQ(scoped->messages().size(), 1);
            EXPECT_TRUE(scoped->messages()[0].startsWith(kEroare));
        } else {
            ASSERT_EQ(scoped->shown().size(), 1);
            EXPECT_EQ(scoped->shown()[0].arguments, QStringList{QStringLiteral("/tmp/x.rtf")});
        }
    }
}
