// The language switch reaches Qt's own file dialogs whole: the kind of a folder in their "Tipo"
// column is a word of the chosen language, as the rest of the dialog is.
#include "shell/Idioma.h"

#include "platform/Translate.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

TEST(Idioma, TipoDePastaNosDialogosDeArquivoNaLinguaEscolhida)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    const QAbstractFileIconProvider tipos;
    struct Caso { TIdiomas idioma; const char* pasta; } casos[] = {
        {{.Portugues = true}, "Pasta"},
        {{.Portugues = false, .Espanhol = true}, "Carpeta"},
        {{.English = true, .Portugues = false}, "Folder"},
        {{.Portugues = true}, "Pasta"},  // and back
    };
    for (const Caso& c : casos) {
        SelecionaIdioma(c.idioma);
        EXPECT_EQ(tipos.type(QFileInfo(dir.path())), QString::fromUtf8(c.pasta));
    }
}
