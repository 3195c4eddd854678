/*
 * Hands the loading program a pointer to one constant table holding the functions that open and
 * close the help window.
 */
#include "platform/helpviewer/helpmodule.h"

#include "platform/helpviewer/helpsession.h"

extern "C" __attribute__((visibility("default"))) const harumoa::HelpViewerFunctions*
harumoa_help_viewer_v1() {
    static constexpr harumoa::HelpViewerFunctions functions{&harumoa::OpenHelpWindow,
                                                            &harumoa::CloseHelpWindow};
    return &functions;
}
