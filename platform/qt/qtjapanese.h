#pragma once
// Qt's own texts in Japanese: the text boxes' context menus, the message box
// buttons and every other text Qt Widgets draws by itself. The window is
// Japanese whatever the locale, so these follow it, not the user's language.

namespace harumoa {

// Loads Qt's Japanese translation (qtbase_ja.qm from Qt's translations
// folder) into the application. Call it once the QApplication exists and
// before any widget is made: a widget built earlier keeps its English texts.
// Returns false when the translation is not installed; Qt then stays
// English and nothing else changes.
bool InstallQtJapanese();

}  // namespace harumoa
