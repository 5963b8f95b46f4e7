#pragma once
// Translation of user-visible texts. The Portuguese source text is the message id; the
// catalogues of po/ give the English and Spanish texts. The language can change at run time.
#include <QString>

namespace koru {

// The translated form of a Portuguese source text (UTF-8 literal).
QString tr_(const char* source);
inline QString tr_(const QString& source) { return tr_(source.toUtf8().constData()); }

// Language codes: "pt" (source texts), "en", "es".
void setLanguage(const QString& code);
QString language();
// Folder holding <lang>/LC_MESSAGES/koru.mo; set at start-up and by tests.
void setCatalogueFolder(const QString& folder);

} // namespace koru
