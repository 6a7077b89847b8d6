#pragma once
// A scripted Ui on which another PC acts while the clerk reads a question:
// `actiune` runs once, when the first question (not a plain message) whose
// text starts with `inceput` is asked, before its scripted answer is given.
// What the program did before the question is done; what it does after it
// meets the other PC's change.

#include "scriptedui/scriptedui.h"

#include <QString>
#include <functional>
#include <utility>

namespace kestrova::test {

class UiAltPCLaIntrebare : public ScriptedUi {
public:
    QString inceput;
    std::function<void()> actiune;

    Answer ask(const QString& text, MsgButtons b, MsgIcon i, const QString& t, std::optional<Answer> d) override
    {
        if (b != MsgButtons::Ok && text.startsWith(inceput) && actiune)
            std::exchange(actiune, nullptr)();
        return ScriptedUi::ask(text, b, i, t, d);
    }
};

} // namespace kestrova::test
