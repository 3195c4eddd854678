/*
 * Hands the loading program a static table, filled in the order HelpViewerFunctions declares, that
 * stays valid while the module is loaded.
 */
#include "platform/helpviewer/helpmodule.h"

#include "platform/helpviewer/helpsession.h"
#include "platform/helpviewer/privatefolder.h"

extern "C" __attribute__((visibility("default"))) const harumoa::HelpViewerFunctions*
harumoa_help_viewer_v2() {
    static constexpr harumoa::HelpViewerFunctions functions{
        &harumoa::OpenHelpWindow, &harumoa::CloseHelpWindow, &harumoa::PrivateFolder::RemoveAllNow};
    return &functions;
}
