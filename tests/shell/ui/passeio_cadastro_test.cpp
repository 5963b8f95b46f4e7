// The machine record and the word-processor report in the real program, driven by the captions
// on an X server of the test's own: a record typed and saved after the README's order (a new
// data folder made and selected in "Diretório Base", the configuration saved into it, then
// "Cadastro"); "Word" with a template, and "Enviar dados" adding the active tab's point to the
// document. Each window stays above the main window after its dialogs and after a click on the
// main window.
#include "PasseioTela.h"

#include "routes/CadastroMaquina.h"
#include "support/Docx.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST_F(PasseioTela, CadastroDigitadoESalvoNaOrdemDoLeiaMe)
{
    ASSERT_TRUE(iniciaKoru()) << "KORU did not come up";

    // "Diretório Base": a new folder "Bomba" in the base folder's tree, selected.
    const std::optional<ItemTela> dirBase = sessao.achaEm(*principal, QStringLiteral("botao"), QStringLiteral("Diretório Base"));
    ASSERT_TRUE(dirBase);
    const std::optional<ItemTela> raiz = sessao.clicaAte(*dirBase, QStringLiteral("item"), QFileInfo(QDir::cleanPath(base)).fileName());
    ASSERT_TRUE(raiz) << "the base folder's tree did not drop down";
    const std::optional<ItemTela> novaPasta = sessao.clicaAte(*raiz, QStringLiteral("acao"), QStringLiteral("Nova Pasta"), 3);
    ASSERT_TRUE(novaPasta);
    ASSERT_TRUE(sessao.criaPasta(*novaPasta, *raiz, QStringLiteral("Bomba")));
    const std::optional<ItemTela> bomba = sessao.achaEm(*raiz, QStringLiteral("item"), QStringLiteral("Bomba"));
    ASSERT_TRUE(bomba);
    ASSERT_TRUE(tela.clica(*bomba));
    ASSERT_TRUE(sessao.achaEm(*principal, QStringLiteral("botao"), QStringLiteral("Bomba"))) << "the folder is not selected";
    ASSERT_TRUE(tela.tecla(QStringLiteral("Escape")));
    ASSERT_TRUE(sessao.fechou(*raiz));

    // A channel window with its point's name, and the configuration saved into the folder with
    // the name proposed.
    ASSERT_TRUE(tela.tecla(QStringLiteral("alt+j")));
    const std::optional<ItemTela> canal = sessao.acha(QStringLiteral("botao"), QStringLiteral("Canal 1"));
    ASSERT_TRUE(canal);
    const std::optional<ItemTela> rotuloNome = sessao.clicaAte(*canal, QStringLiteral("rotulo"), QStringLiteral("Nome do Ponto"));
    ASSERT_TRUE(rotuloNome);
    const std::optional<ItemTela> campoNome = sessao.campoDe(*rotuloNome);
    ASSERT_TRUE(campoNome);
    ASSERT_TRUE(sessao.preenche(*campoNome, QStringLiteral("MOTOR LA H")));
    ASSERT_TRUE(tela.tecla(QStringLiteral("Escape")));
    ASSERT_TRUE(sessao.fechou(*rotuloNome));
    const std::optional<ItemTela> configuracoes = tela.espera([&](const ItemTela& i) {
        return i.janela == principal->janela && i.tipo == QLatin1String("botao") && i.dica == QStringLiteral("Configurações de Leitura");
    });
    ASSERT_TRUE(configuracoes);
    const std::optional<ItemTela> salva = sessao.clicaAte(*configuracoes, QStringLiteral("acao"), QStringLiteral("&Salva Configuração"));
    ASSERT_TRUE(salva);
    const std::optional<ItemTela> dialogo = sessao.abreJanela(*salva);
    ASSERT_TRUE(dialogo) << "no configuration dialog";
    EXPECT_EQ(dialogo->texto, QStringLiteral("Salva Configuração"));
    ASSERT_TRUE(tela.tecla(QStringLiteral("Return")));
    ASSERT_TRUE(sessao.fechou(*dialogo));
    const QDir pasta(base + QStringLiteral("Bomba"));
    ASSERT_TRUE(TelaX::ate([&] { return !pasta.entryList({QStringLiteral("*.CFG9")}, QDir::Files).isEmpty(); }, 10000))
        << "no configuration saved into the folder";

    // "Cadastro": the folder's record takes what is typed into its first cell, and "Salvar"
    // writes it.
    const std::optional<ItemTela> botao = sessao.achaEm(*principal, QStringLiteral("botao"), QStringLiteral("Cadastro"));
    ASSERT_TRUE(botao);
    const std::optional<ItemTela> cadastro = abreFerramenta(*botao);
    ASSERT_TRUE(cadastro);
    EXPECT_TRUE(sessao.achaEm(*cadastro, QStringLiteral("rotulo"), QStringLiteral("Bomba"), 5000)) << "the record does not name the machine";
    sessao.foto("cadastro");
    std::optional<ItemTela> celula;
    for (const ItemTela& i : tela.mapa())
        if (i.janela == cadastro->janela && i.tipo == QLatin1String("item")
            && (!celula || i.r.top() < celula->r.top() || (i.r.top() == celula->r.top() && i.r.left() < celula->r.left())))
            celula = i;
    ASSERT_TRUE(celula) << "the record's grid shows no cell";
    ASSERT_TRUE(tela.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(celula->r.center().x()),
                              QString::number(celula->r.center().y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                              QStringLiteral("2"), QStringLiteral("1")}));
    const QString texto = QStringLiteral("Motor 75 cv");
    ASSERT_TRUE(tela.digita(texto));
    ASSERT_TRUE(tela.tecla(QStringLiteral("Return")));
    EXPECT_TRUE(sessao.achaEm(*cadastro, QStringLiteral("item"), texto, 5000)) << "the cell does not keep what was typed";
    const std::optional<ItemTela> salvar = sessao.achaEm(*cadastro, QStringLiteral("botao"), QStringLiteral("Salvar"), 5000);
    ASSERT_TRUE(salvar) << "\"Salvar\" is not enabled after typing";
    sessao.foto("digitado");
    ASSERT_TRUE(tela.clica(*salvar));
    const QString arquivo = pasta.filePath(QStringLiteral("Bomba.CDT1"));
    TCadastro lido;
    EXPECT_TRUE(TelaX::ate([&] { return LeCadastro(arquivo, &lido) && !lido.Linhas.empty() && !lido.Linhas[0].isEmpty(); }, 10000))
        << "no record saved";
    if (!lido.Linhas.empty() && !lido.Linhas[0].isEmpty()) {
        EXPECT_EQ(lido.Linhas[0][0], texto);
    }
    EXPECT_TRUE(sessao.achaEm(*cadastro, QStringLiteral("botao-inativo"), QStringLiteral("Salvar"), 5000)) << "\"Salvar\" stays on";

    ficaAcima(*cadastro, "salvo");
}

TEST_F(PasseioTela, WordEnviaDadosDoPonto)
{
    escreveMaquina();
    const QString modelo = base + QStringLiteral("Modelos/Modelo.docx");
    QDir().mkpath(base + QStringLiteral("Modelos"));
    ASSERT_TRUE(criaModeloDocx(modelo, {QStringLiteral("Relatório de vibração")}));
    // The configuration named on the command line: its point's tabs open.
    ASSERT_TRUE(iniciaKoru({}, {config()})) << "KORU did not come up";
    ASSERT_TRUE(sessao.acha(QStringLiteral("subjanela"), QStringLiteral("P1"))) << "the configuration did not open";

    const std::optional<ItemTela> botao = sessao.achaEm(*principal, QStringLiteral("botao"), QStringLiteral("Word"));
    ASSERT_TRUE(botao);
    const std::optional<ItemTela> word = abreFerramenta(*botao, QStringLiteral("Word"));
    ASSERT_TRUE(word);
    EXPECT_TRUE(sessao.achaEm(*word, QStringLiteral("rotulo"), QStringLiteral("P1"), 5000)) << "the window does not name the point";
    sessao.foto("word");

    // "Abrir Modelo Word": the template.
    const std::optional<ItemTela> abrir = sessao.achaEm(*word, QStringLiteral("botao"), QStringLiteral("Abrir Modelo Word"));
    ASSERT_TRUE(abrir);
    const std::optional<ItemTela> dialogo = sessao.abreJanela(*abrir);
    ASSERT_TRUE(dialogo) << "\"Abrir Modelo Word\" asked for no file";
    ASSERT_TRUE(respondeDialogo(*dialogo, modelo));
    emVista(*word, "modelo");

    // "Enviar dados": a copy of the template beside it, with the point's table.
    const std::optional<ItemTela> enviar = sessao.achaEm(*word, QStringLiteral("botao"), QStringLiteral("Enviar dados"));
    ASSERT_TRUE(enviar) << "\"Enviar dados\" is not enabled with a template open";
    ASSERT_TRUE(tela.clica(*enviar));
    QString documento;
    EXPECT_TRUE(TelaX::ate([&] {
        const QStringList d = QDir(base + QStringLiteral("Modelos")).entryList({QStringLiteral("Modelo_*.docx")}, QDir::Files);
        if (!d.isEmpty())
            documento = base + QStringLiteral("Modelos/") + d.first();
        return !documento.isEmpty();
    }, 20000)) << "no document written beside the template";
    EXPECT_FALSE(sessao.janela(QStringLiteral("ATENÇÃO"), 1000)) << "\"Enviar dados\" ended in a box";
    if (!documento.isEmpty()) {
        const LeituraDocx d = leDocx(documento);
        ASSERT_TRUE(d.valido);
        EXPECT_TRUE(d.textos.contains(QStringLiteral("Relatório de vibração")));
        EXPECT_TRUE(d.textos.contains(QStringLiteral("P1"))) << d.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(d.tabelas, 1);
    }
    sessao.foto("enviado");
    ficaAcima(*word, "enviado");
}
