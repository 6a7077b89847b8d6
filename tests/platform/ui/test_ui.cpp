#include "platform/ui/fieldbehaviour.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kestrova;

TEST(ScriptedUi, AnswersInOrderAndRecordsEverything)
{
    test::ScopedUi sui;
    sui->answer(Answer::Yes).text("abc").cancelText();
    ui().message("Salvat");
    EXPECT_TRUE(ui().yesNo("Sigur?"));
    EXPECT_EQ(ui().inputBox("Numar:").value_or("-"), QString("abc"));
    EXPECT_FALSE(ui().inputBox("Altul:").has_value());
    EXPECT_EQ(sui->messages(), QStringList({"Salvat", "Sigur?"}));
    EXPECT_TRUE(sui->allRepliesUsed());
    EXPECT_THROW(ui().yesNo("Nescriptat?"), std::logic_error);
    showError(13, "Type mismatch");
    EXPECT_EQ(sui->messages().last(), QString("13 Type mismatch Kestrova105"));
    EXPECT_TRUE(sui->shown().last().title.isEmpty());
}

TEST(FieldBehaviour, EnterMovesOnAndFocusSelectsAll)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* a = new QLineEdit("unu");
    auto* b = new QLineEdit("doi");
    layout->addWidget(a);
    layout->addWidget(b);
    FieldBehaviour::attach(&w);
    // A field added after attach is covered too.
    auto* c = new QLineEdit("trei", &w);
    layout->addWidget(c);
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Enter);
    EXPECT_TRUE(c->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(c->selectedText(), QString("trei"));
}

TEST(FieldBehaviour, DigitsOnlyAndCapitalise)
{
    QLineEdit cnp;
    FieldBehaviour::digitsOnly(&cnp, 13);
    QTest::keyClicks(&cnp, "12a34567890123456");
    EXPECT_EQ(cnp.text(), QString("1234567890123"));
    QLineEdit name;
    FieldBehaviour::capitaliseOnLeave(&name, [](const QString& s) { return s.toUpper(); });
    name.setText("pop");
    emit name.editingFinished();
    EXPECT_EQ(name.text(), QString("POP"));
}

TEST(ScriptedUi, ModalWindowsRunTheirHandler)
{
    test::ScopedUi sui;
    QDialog d;
    d.setObjectName("frmLogin");
    sui->onDialog("frmLogin", [](QDialog& w) {
        w.accept();
        return w.result();
    });
    EXPECT_EQ(ui().execDialog(d), QDialog::Accepted);
    EXPECT_EQ(sui->dialogsShown(), QStringList{"frmLogin"});
    QDialog other;
    other.setObjectName("frmAltul");
    EXPECT_THROW(ui().execDialog(other), std::logic_error);
}

TEST(ScriptedUi, ProgressRecordsStepsAndCancelsWhereScripted)
{
    test::ScopedUi sui;
    {
        auto p = ui().progress("Recalculez...", 10);
        for (int i = 1; i <= 10; ++i)
            EXPECT_TRUE(p->step(i));
        EXPECT_FALSE(p->cancelled());
    }
    sui->cancelProgressAt(3);
    auto p = ui().progress("Din nou", 10);
    EXPECT_TRUE(p->step(1));
    EXPECT_TRUE(p->step(2));
    EXPECT_FALSE(p->step(3));
    EXPECT_TRUE(p->cancelled());
    ASSERT_EQ(sui->shown().size(), 2);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(sui->shown()[0].lastStep, 10);
    EXPECT_EQ(sui->shown()[0].maximum, 10);
    EXPECT_EQ(sui->shown()[1].lastStep, 3);
    // The cancel was for that window only.
    EXPECT_TRUE(ui().progress("Al treilea", 5)->step(5));
}

TEST(ScriptedUi, QuestionsRecordTheirDefaultButton)
{
    test::ScopedUi sui;
    sui->answer(Answer::No);
    EXPECT_FALSE(ui().yesNo("Stergeti?", MsgIcon::Question, {}, Answer::No));
    EXPECT_EQ(sui->shown().last().defaultButton, Answer::No);
}
