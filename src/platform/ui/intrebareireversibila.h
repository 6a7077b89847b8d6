#pragma once
// The question asked before what cannot be undone (an archive, a deletion, a
// bulk generation, an import, changes thrown away): "Nu" is its default, so
// an Enter pressed without reading does nothing. Every such question of the
// program is asked through here.

#include "platform/ui/ui.h"

namespace kestrova {

inline bool confirmIrreversible(const QString& text, MsgIcon icon = MsgIcon::Question, const QString& title = {})
{
    return ui().yesNo(text, icon, title, Answer::No);
}

} // namespace kestrova
