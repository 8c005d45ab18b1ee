// The module's entry (module_bilan.h).
#include "history/module_bilan.h"
#include "history/fenetre_bilan.h"

// Exported with C linkage so it is found by its plain name; returns the interface version built
// into the module.
extern "C" Q_DECL_EXPORT int hv_version_interface() {
    return kVersionBilan;
}

// The window has `parent` as its Qt parent; the caller shows it and sets its lifetime.
extern "C" Q_DECL_EXPORT QDialog* hv_ouvre_bilan(const DonneesBilan& bilan, Dialogues& d,
                                                 QPrinter& imprimante, QWidget* parent) {
    return new FenetreBilan(bilan, d, imprimante, parent);
}
