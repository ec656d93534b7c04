/*
 * Installs itself as the program's dialogs for its lifetime and puts the replaced ones back when
 * destroyed. Each question records what it showed, then takes the next queued answer, text or
 * file. An empty queue gives mrOK, a refused prompt, or an empty path.
 */
#include "scripted_dialogs.h"

#include <utility>

namespace daylo::test {

ScriptedDialogs::ScriptedDialogs()
{
    previous_ = setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(previous_);
}

void ScriptedDialogs::clear()
{
    answers_.clear();
    texts_.clear();
    files_.clear();
    messages_.clear();
    prompts_.clear();
    fileFolders_.clear();
    beeps_ = 0;
}

int ScriptedDialogs::taskMessage(QWidget*, const QString& title, const QString& instruction,
                                 const QString& text, int buttons, int icon)
{
    messages_.append({title, instruction, text, buttons, icon});
    // std::exchange empties whileShown_ before the work runs, so it runs for this one message
    // only, and a message the work shows itself does not run it again.
    if (whileShown_)
        std::exchange(whileShown_, {})();
    return answers_.isEmpty() ? mrOK : answers_.takeFirst();
}

bool ScriptedDialogs::askText(QWidget*, const QString&, const QString& prompt, bool masked,
                              QString& value)
{
    prompts_.append(masked ? QStringLiteral("masked:") + prompt : prompt);
    if (texts_.isEmpty())
        return false;
    const auto [accepted, text] = texts_.takeFirst();
    if (accepted)
        value = text;
    return accepted;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& folder)
{
    fileFolders_.append(folder);
    return files_.isEmpty() ? QString() : files_.takeFirst();
}

}  // namespace daylo::test
