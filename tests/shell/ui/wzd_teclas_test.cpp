// The hot-key editor over the main window's actions: the key file applied at creation, the
// key swap in the list's drop-down, finishing and cancelling.
#include "shell/ui/WzdTeclas.h"

#include "platform/Translate.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The main window's actions with their designed shortcuts.
struct Acoes {
    std::vector<std::unique_ptr<QAction>> dono;
    QList<QAction*> lista;
    Acoes()
    {
        for (const AcaoPrincipal& a : AcoesPrincipais()) {
            dono.push_back(std::make_unique<QAction>(S(a.legenda)));
            dono.back()->setObjectName(S(a.nome));
            dono.back()->setShortcut(QKeySequence::fromString(S(a.atalho), QKeySequence::PortableText));
            lista.append(dono.back().get());
        }
    }
    // The action that a shortcut runs (empty when none or several have it).
    QString de(const char* atalho) const
    {
        QString achada;
        for (QAction* a : lista) {
            if (a->shortcut() == QKeySequence::fromString(S(atalho), QKeySequence::PortableText)) {
                if (!achada.isEmpty())
                    return S("<ambíguo>");
                achada = a->objectName();
            }
        }
        return achada;
    }
};

QTableWidgetItem* tecla(TfrmWzdTeclas& w, int linha) { return w.vlstedtTeclas->item(linha, 1); }

} // namespace

TEST(WzdTeclas, WithoutAFileFinishingAppliesAndWritesTheRows)
{
    QTemporaryDir tmp;
    const QString arquivo = tmp.filePath(S("Teclas.cfg"));
    Acoes acoes;
    TfrmWzdTeclas w(acoes.lista, arquivo);
    // The designed shortcuts stay; the editor shows the default keys.
    EXPECT_EQ(acoes.lista[6]->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(acoes.de("Alt+R"), S("actAbrirRota"));
    EXPECT_EQ(w.vlstedtTeclas->item(6, 0)->text(), S("Rotas"));
    EXPECT_EQ(tecla(w, 6)->text(), S("Alt + R"));

    w.show();
    EXPECT_FALSE(w.BtnVoltar->isEnabled());
    EXPECT_FALSE(w.BtnFinalizar->isVisible());
    w.BtnSeguinte->click();
    EXPECT_EQ(w.jvwzdTeclas->currentIndex(), 1);
    w.BtnSeguinte->click();
    EXPECT_EQ(w.jvwzdTeclas->currentIndex(), 2);
    EXPECT_TRUE(w.BtnFinalizar->isVisible() && w.BtnVoltar->isVisible());
    EXPECT_FALSE(w.BtnSeguinte->isVisible() || w.BtnCancelar->isVisible());
    w.BtnFinalizar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.jvwzdTeclas->currentIndex(), 0);  // back on the first page

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 15);
    EXPECT_EQ(acoes.de("F7"), S("actPreviousConfig"));
    EXPECT_EQ(acoes.de("Alt+R"), S("actRotas"));
    EXPECT_EQ(acoes.de("Alt+F"), S("actMSN"));
    EXPECT_EQ(acoes.de("F5"), S("actMedirSalvar"));
    EXPECT_EQ(acoes.de("Alt+J"), S("actNovaJanela"));  // actions after the fifteenth keep theirs
}

TEST(WzdTeclas, ChoosingATakenKeySwapsTheRows)
{
    QTemporaryDir tmp;
    Acoes acoes;
    TfrmWzdTeclas w(acoes.lista, tmp.filePath(S("Teclas.cfg")));
    w.show();
    w.BtnSeguinte->click();
    // F2 chosen for row 1 in its drop-down: row 2 gets F1 when the cell is left.
    const QModelIndex celula = w.vlstedtTeclas->model()->index(0, 1);
    w.vlstedtTeclas->setCurrentIndex(celula);
    auto* combo = w.vlstedtTeclas->findChild<QComboBox*>();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->maxVisibleItems(), 12);
    EXPECT_EQ(combo->count(), 15);
    combo->setCurrentText(S("F2"));
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(tecla(w, 0)->text(), S("F2"));
    EXPECT_EQ(tecla(w, 1)->text(), S("F1"));
    // Cancelling applies nothing and writes nothing.
    w.BtnCancelar->click();
    EXPECT_EQ(acoes.de("F1"), S("actAjuda"));
    EXPECT_FALSE(QFile::exists(tmp.filePath(S("Teclas.cfg"))));
}

// A short key file sets the rows and actions it holds at creation; the other actions keep
// their designed shortcuts and the other rows show their defaults.
TEST(WzdTeclas, ShortKeyFileAtCreation)
{
    QTemporaryDir tmp;
    const QString arquivo = tmp.filePath(S("Teclas.cfg"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ajuda=F12\r\nSalvar Todos=F11\r\n");
    f.close();
    Acoes acoes;
    TfrmWzdTeclas w(acoes.lista, arquivo);
    EXPECT_EQ(acoes.lista[0]->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(acoes.lista[1]->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(acoes.lista[6]->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(tecla(w, 6)->text(), S("Alt + R"));
    w.jvwzdTeclasFinishButtonClick();
    EXPECT_EQ(acoes.lista[6]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));  // no action stripped
}

// "&Ajuda" shows how the editor is used, on each page it is shown on, in the interface
// language; it changes no key.
TEST(WzdTeclas, HelpSaysHowTheEditorIsUsed)
{
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    ScriptedMessages msg;
    QTemporaryDir tmp;
    Acoes acoes;
    TfrmWzdTeclas w(acoes.lista, tmp.filePath(S("Teclas.cfg")));
    w.show();
    for (int pagina = 0; pagina < 2; ++pagina) {
        msg.clear();
        ASSERT_TRUE(w.BtnAjuda->isVisible()) << pagina;
        w.BtnAjuda->click();
        ASSERT_EQ(msg.texts(ScriptedMessages::Kind::Notice).size(), 1) << pagina;
        EXPECT_TRUE(msg.last().contains(S("\"Tecla\""))) << msg.last().toStdString();
        EXPECT_TRUE(msg.last().contains(S("Finalizar"))) << msg.last().toStdString();
        w.BtnSeguinte->click();
    }
    // The last page has no help button.
    EXPECT_FALSE(w.BtnAjuda->isVisible());
    EXPECT_EQ(w.teclas().linhas()[0].tecla, S("F1"));
    EXPECT_FALSE(QFile::exists(tmp.filePath(S("Teclas.cfg"))));

    setLanguage(S("en"));
    w.traduz();
    w.primeiraPagina();
    msg.clear();
    w.BtnAjuda->click();
    EXPECT_TRUE(msg.last().contains(S("\"Key\""))) << msg.last().toStdString();
    EXPECT_TRUE(msg.last().contains(S("Finish"))) << msg.last().toStdString();
}

// Pictures of the editor for a person to look at (KORU_SCREENSHOT names a folder).
TEST(WzdTeclas, Screenshots)
{
    const QString pasta = qEnvironmentVariable("KORU_SCREENSHOT");
    if (pasta.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    QTemporaryDir tmp;
    for (const char* idioma : {"pt", "en"}) {
        setLanguage(S(idioma));
        Acoes acoes;
        TfrmWzdTeclas w(acoes.lista, tmp.filePath(S("Teclas.cfg")));
        w.setAvisoTeclaGlobal(true);
        w.show();
        QApplication::processEvents();
        ASSERT_TRUE(w.grab().save(pasta + S("/teclas-inicio-") + S(idioma) + S(".png")));
        w.BtnSeguinte->click();
        QApplication::processEvents();
        ASSERT_TRUE(w.grab().save(pasta + S("/teclas-lista-") + S(idioma) + S(".png")));
        w.BtnSeguinte->click();
        QApplication::processEvents();
        ASSERT_TRUE(w.grab().save(pasta + S("/teclas-fim-") + S(idioma) + S(".png")));
    }
}
