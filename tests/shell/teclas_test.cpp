// Hot keys: the rows of the key editor, their file "Teclas.cfg" (Windows-1252, CRLF) and the
// shortcuts they give the main window's actions, bound by position.
#include "shell/Teclas.h"

#include "support/ArquivosTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void escreve(const QString& path, const QByteArray& data) { ASSERT_TRUE(teste::escreveArquivo(path, data)); }
QByteArray le(const QString& path) { return teste::leArquivo(path); }

// The action each row's shortcut goes to, by name.
QString acao(int indice) { return S(AcoesPrincipais().at(size_t(indice)).nome); }

} // namespace

// Without a file the actions keep their designed shortcuts (F7 opens the routes, Alt+R a
// route); finishing the editor once writes the fifteen default rows, and then F7 belongs to
// the previous configuration.
TEST(Teclas, WithoutAFileFinishingWritesTheDefaults)
{
    const std::vector<AcaoPrincipal>& acoes = AcoesPrincipais();
    ASSERT_EQ(acoes.size(), 23u);
    EXPECT_STREQ(acoes[6].nome, "actRotas");
    EXPECT_STREQ(acoes[6].atalho, "F7");
    EXPECT_STREQ(acoes[7].atalho, "Alt+R");
    EXPECT_STREQ(acoes[14].nome, "actMSN");
    EXPECT_STREQ(acoes[14].atalho, "Shift+Ctrl+F12");

    QTemporaryDir tmp;
    const QString arquivo = tmp.filePath(S("Teclas.cfg"));
    TeclasAtalho t;
    int lidas = -1;
    ASSERT_TRUE(t.carrega(arquivo, &lidas));
    EXPECT_EQ(lidas, 0);  // nothing to apply: the designed shortcuts stay
    EXPECT_EQ(t.linhas()[6].funcao, S("Rotas"));
    EXPECT_EQ(t.linhas()[6].tecla, S("Alt + R"));

    ASSERT_TRUE(t.salva(arquivo));
    const QList<QByteArray> linhas = le(arquivo).split('\n');
    ASSERT_EQ(linhas.size(), 16);  // fifteen lines, each ended by CRLF
    EXPECT_EQ(linhas[0], QByteArray("Ajuda=F1\r"));
    EXPECT_EQ(linhas[4], QByteArray("Medir e salvar=F5\r"));
    EXPECT_EQ(linhas[14], QByteArray("Medir, salvar e abrir pr\xf3ximo ponto=Alt + F\r"));
    EXPECT_EQ(linhas[15], QByteArray());

    const auto atalhos = t.atalhos();
    ASSERT_EQ(atalhos.size(), 15);
    const std::pair<QString, QString> esperados[] = {
        {S("actAjuda"), S("F1")}, {S("actRotas"), S("Alt+R")}, {S("actAbrirRota"), S("Alt+E")},
        {S("actPreviousConfig"), S("F7")}, {S("actNextConfig"), S("F8")}, {S("ActPrevMaq"), S("F12")},
        {S("actMedirSalvar"), S("F5")}, {S("actMSN"), S("Alt+F")},
    };
    for (const auto& [nome, atalho] : esperados) {
        const auto it = std::find_if(atalhos.begin(), atalhos.end(), [&](const auto& p) { return acao(p.first) == nome; });
        ASSERT_NE(it, atalhos.end()) << nome.toStdString();
        EXPECT_EQ(it->second, atalho) << nome.toStdString();
    }
}

TEST(Teclas, KeySwapKeepsKeysUnique)
{
    TeclasAtalho t;
    t.trocaTecla(0, S("F2"));
    EXPECT_EQ(t.linhas()[0].tecla, S("F2"));
    EXPECT_EQ(t.linhas()[1].tecla, S("F1"));
    t.trocaTecla(14, S("Alt + R"));
    EXPECT_EQ(t.linhas()[14].tecla, S("Alt + R"));
    EXPECT_EQ(t.linhas()[6].tecla, S("Alt + F"));
    t.trocaTecla(3, S("F4"));  // its own key: nothing moves
    EXPECT_EQ(t.linhas()[3].tecla, S("F4"));
    QStringList teclas;
    for (const auto& l : t.linhas())
        teclas << l.tecla;
    teclas.sort();
    QStringList todas = TeclasDisponiveis();
    todas.sort();
    EXPECT_EQ(teclas, todas);
}

// A short file sets only the rows it holds (the others show their defaults); lines after the
// fifteenth are rows that bind no action; LF lines and Windows-1252 names read; only the order
// and the key texts count.
TEST(Teclas, FileRowsBindByPosition)
{
    QTemporaryDir tmp;
    const QString arquivo = tmp.filePath(S("Teclas.cfg"));
    escreve(arquivo, "Help=F12\nQualquer nome=F1\r\nsem igual F3\n");
    TeclasAtalho t;
    int lidas = 0;
    ASSERT_TRUE(t.carrega(arquivo, &lidas));
    ASSERT_EQ(lidas, 3);
    EXPECT_EQ(t.linhas()[0].funcao, S("Ajuda"));
    EXPECT_EQ(t.linhas()[0].tecla, S("F12"));
    EXPECT_EQ(t.linhas()[1].tecla, S("F1"));
    EXPECT_EQ(t.linhas()[2].tecla, S("sem igual F3"));  // the whole line: no shortcut
    EXPECT_EQ(t.linhas()[3].tecla, S("F4"));
    EXPECT_EQ(t.linhas()[14].tecla, S("Alt + F"));
    const auto lidasAtalhos = t.atalhos(lidas);
    ASSERT_EQ(lidasAtalhos.size(), 3);
    EXPECT_EQ(lidasAtalhos[0], std::make_pair(0, S("F12")));
    EXPECT_EQ(lidasAtalhos[2], std::make_pair(2, QString()));

    QByteArray longo;
    for (int i = 0; i < 17; ++i)
        longo += "Fun\xe7\xe3o=" + TeclasDisponiveis()[i % 15].toLatin1() + "\r\n";
    escreve(arquivo, longo);
    TeclasAtalho u;
    ASSERT_TRUE(u.carrega(arquivo, &lidas));
    EXPECT_EQ(lidas, 17);
    ASSERT_EQ(u.linhas().size(), 17);
    EXPECT_EQ(u.linhas()[16].funcao, S("Função"));
    EXPECT_EQ(u.linhas()[16].tecla, S("F2"));
    EXPECT_EQ(u.atalhos(lidas).size(), 15);
    ASSERT_TRUE(u.salva(arquivo));
    EXPECT_EQ(le(arquivo).count("\r\n"), 17);
}
