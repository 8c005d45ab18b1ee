// The interface's language: French, the language the program is written in, or English
// through Qt's translation system.
#pragma once

#include <QString>
#include <functional>

enum class Langue { Francais, Anglais };

// The language the setting `Langue` asks for: "fr" or "en"; "auto", empty or anything else
// follows the environment as gettext reads it (LC_ALL, LC_MESSAGES, LANG; `variable`, when
// given, reads them in place of the process's environment):
// the first of them that is set and not empty decides, English when it names English ("en",
// "en_GB.UTF-8"…), French otherwise (C and POSIX included: the program's own language).
Langue LangueVoulue(const QString& reglage,
                    const std::function<QString(const char*)>& variable = {});

// Puts `langue` in force in the running application (one must exist): the program's texts
// and Qt's own (its buttons and dialogs). Returns false when a translation could not be
// loaded (the program then shows its French texts).
bool InstalleLangue(Langue langue);

// The language in force: French until InstalleLangue.
Langue LangueActive();
