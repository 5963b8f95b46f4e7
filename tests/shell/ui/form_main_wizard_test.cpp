// The configuration wizard in the main window, as a user meets it: the table of a channel's
// set-ups in its drop-down and spinner cells, its documents, OK replacing the channel windows,
// the refusals that keep the table, "New", and a picture of it.
#include "ShellTeste.h"
#include "support/ArquivosTeste.h"
#include "support/Catalogo.h"
#include "support/HistoricoTeste.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmWizard.h"
#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/JsonDoc.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// KORU with a base folder holding the machine "Maquina", selected in the data-folder tree, and
// its wizard shown.
struct ComWizard {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    QString base, maquina;
    std::unique_ptr<TFormMain> m;
    TFrmWizard* w = nullptr;
    RoteiroDialogos dialogos;
    ComWizard()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        base = amb.dir.filePath(S("Dados"));
        maquina = base + S("/Maquina");
        QDir().mkpath(maquina);
        amb.escreveIni(base, [](IniFile& ini) { ini.WriteInteger(S("Opções"), S("OrganizaNovaJanela"), 3); });
        m = IniciaKoru({});
        m->RespondeDialogo = dialogos.responde();
        m->PanelDirBaseDrop->selecionaPasta(maquina);
        m->MenuWizard->trigger();
        w = m->FrmWizard;
        msg.clear();
    }
    ~ComWizard()
    {
        if (m)
            m->FechaSemPerguntas();
        setLanguage(S("pt"));
    }
    // A channel window of a configuration saved as it stands.
    TFrmCanal* janelaSalva(const QString& nome)
    {
        m->actNovaJanela->trigger();
        TFrmCanal* j = m->Janela(m->Canais.Quantidade() - 1);
        j->SetEditNomeCanal(nome);
        const QString cfg = maquina + S("/Antiga.CFG9");
        escreveArquivo(cfg, "{}");
        m->Canais.NomeConfig = cfg;
        m->Canais.MudouConfig = false;
        return j;
    }
    // A choice in a cell's drop-down, as the user makes it.
    void escolhe(int linha, int coluna, const QString& texto)
    {
        QComboBox* c = w->ComboCelula(linha, coluna);
        ASSERT_TRUE(c) << linha << "," << coluna;
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QStringList itens(int linha, int coluna) const
    {
        QStringList l;
        const QComboBox* c = w->ComboCelula(linha, coluna);
        for (int i = 0; c && i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    QString texto(int linha, int coluna) const
    {
        if (coluna == ColMedias)
            return w->SpinMedias(linha)->text().trimmed();
        return w->ComboCelula(linha, coluna)->currentText();
    }
};

} // namespace

TEST(FormMainWizard, EditingTheTable)
{
    ComWizard t;
    TFrmWizard& w = *t.w;
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), S("Wizard"));
    EXPECT_EQ(w.GridWizard->rowCount(), 1);
    // A row without a kind offers nothing in its other lists.
    EXPECT_EQ(t.itens(0, ColUnidade), (QStringList{S("Aceleração"), S("Velocidade"), S("Envelope")}));
    EXPECT_TRUE(t.itens(0, ColFreq).isEmpty());
    EXPECT_FALSE(w.ComboCelula(0, ColFreq)->isEnabled());

    // Only "Velocidade" chosen in the new row: the row's defaults, and a new empty row.
    w.SpinWizardCanal->setValue(3);
    QTest::keyClicks(w.EditNomeCanalWizard, S("..\\bomba"));
    EXPECT_EQ(w.EditNomeCanalWizard->text(), S("bomba"));
    EXPECT_EQ(w.Tabela.Nome(2), S("bomba"));
    t.escolhe(0, ColUnidade, S("Velocidade"));
    EXPECT_EQ(w.GridWizard->rowCount(), 2);
    EXPECT_EQ(t.texto(0, ColFreq), S("2kHz"));
    EXPECT_EQ(t.texto(0, ColLinhas), S("8k"));
    EXPECT_EQ(t.texto(0, ColMedias), S("3"));
    EXPECT_EQ(t.texto(1, ColFreq), QString());
    EXPECT_EQ(t.itens(0, ColFreq).constLast(), S("10kHz"));
    // The collector of this test measures 32k and 64k lines.
    EXPECT_EQ(t.itens(0, ColLinhas).constLast(), t.m->Mede64kLinhas() ? S("64k") : S("16k"));
    t.escolhe(0, ColFreq, S("1kHz"));
    w.SpinMedias(0)->setValue(4);
    EXPECT_EQ(w.Tabela.Setup(2, 0), (TSetupWizard{S("Velocidade"), S("1kHz"), S("8k"), S("4")}));

    // The envelope offers up to 1 kHz.
    t.escolhe(1, ColUnidade, S("Envelope"));
    EXPECT_EQ(t.itens(1, ColFreq), (QStringList{S("50Hz"), S("100Hz"), S("200Hz"), S("500Hz"), S("1kHz")}));
    EXPECT_EQ(t.texto(1, ColFreq), S("1kHz"));
    EXPECT_EQ(w.GridWizard->rowCount(), 3);

    // Another channel shows its own name and set-ups; back again, the third is as it was.
    w.SpinWizardCanal->setValue(1);
    EXPECT_EQ(w.EditNomeCanalWizard->text(), QString());
    EXPECT_EQ(w.GridWizard->rowCount(), 1);
    w.SpinWizardCanal->setValue(3);
    EXPECT_EQ(w.EditNomeCanalWizard->text(), S("bomba"));
    EXPECT_EQ(w.GridWizard->rowCount(), 3);

    // "Delete Record" removes the set-up of the current row.
    w.SpinMedias(0)->setFocus();
    w.GridWizard->setCurrentCell(0, ColMedias);
    w.BtnDelete->click();
    EXPECT_EQ(w.Tabela.NumeroSetups(2), 1);
    EXPECT_EQ(t.texto(0, ColUnidade), S("Envelope"));
    EXPECT_EQ(w.GridWizard->rowCount(), 2);

    // Closing only hides the one wizard.
    w.close();
    EXPECT_FALSE(w.isVisible());
    t.m->MenuWizard->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Tabela.NumeroSetups(2), 1);
}

TEST(FormMainWizard, DocumentsOfTheTable)
{
    ComWizard t;
    TFrmWizard& w = *t.w;
    w.Tabela.SetNome(0, S("MOTOR LA"));
    w.Tabela.FimEdicao(0, 0, {S("Aceleração"), S("5kHz"), S("16k"), S("8")});
    w.Tabela.SetNome(7, S("MOTOR LOA"));
    QStringList pastas;
    QString resposta = t.amb.dir.filePath(S("linha1"));  // the extension is added
    w.RespondeDialogo = [&](bool, const QString& pasta) {
        pastas << pasta;
        return resposta;
    };
    w.BtnSave->click();
    const QString arquivo = resposta + S(".Wiza8");
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(pastas, QStringList{t.m->DiretorioBase()});

    const TTabelaWizard salva = w.Tabela;
    w.BtnNew->click();
    EXPECT_EQ(w.Tabela.NumeroSetups(0), 0);
    EXPECT_EQ(w.EditNomeCanalWizard->text(), QString());
    resposta = arquivo;
    w.BtnOpen->click();
    EXPECT_TRUE(w.Tabela == salva);
    EXPECT_EQ(w.EditNomeCanalWizard->text(), S("MOTOR LA"));
    EXPECT_EQ(t.texto(0, ColFreq), S("5kHz"));
    EXPECT_TRUE(t.msg.texts().isEmpty());

    // A document that does not parse: an error box, the table as it was.
    resposta = t.amb.dir.filePath(S("ruim.Wiza8"));
    escreveArquivo(resposta, "{\"Canal\": [{\"Nome\": ");
    w.BtnOpen->click();
    ASSERT_EQ(t.msg.texts().size(), 1);
    EXPECT_TRUE(t.msg.last().startsWith(S("Arquivo Corrompido\n")));
    EXPECT_TRUE(w.Tabela == salva);
    // Cancelled dialogs do nothing.
    resposta.clear();
    w.BtnOpen->click();
    w.BtnSave->click();
    EXPECT_EQ(t.msg.texts().size(), 1);
}

// The trend document of the set-up "V 1kHz 8k" of the point BOMBA as an earlier configuration
// left it: two rows and levels on the overall band.
QString historicoAnterior(const ComWizard& t)
{
    TPrincipalDados p;
    p.diretorioBase = t.m->DiretorioBase();
    p.diretorioDados = t.maquina;
    p.nomeConfig = t.maquina + S("/Antiga.CFG9");
    TCanalDados canal;
    canal.nome = S("BOMBA");
    TFrameSinal f(&canal, &p);
    f.FrameCreate();
    AplicaSetupWizard(f, {S("Velocidade"), S("1kHz"), S("8k"), S("4")}, 3);
    return escreveHistorico(f, 2.5f, 4.5f, {45000.25, 45001.5});
}

TEST(FormMainWizard, OkReplacesTheWindowsAndSavesTheConfiguration)
{
    ComWizard t;
    TFormMain& m = *t.m;
    TFrmWizard& w = *t.w;
    t.janelaSalva(S("ANTIGA 1"));
    t.janelaSalva(S("ANTIGA 2"));
    m.Link->NumeroCanais = 2;
    const QString hst = historicoAnterior(t);
    ASSERT_FALSE(hst.isEmpty());
    w.SpinWizardCanal->setValue(3);
    QTest::keyClicks(w.EditNomeCanalWizard, S("bomba"));
    t.escolhe(0, ColUnidade, S("Velocidade"));
    t.escolhe(0, ColFreq, S("1kHz"));
    w.SpinMedias(0)->setValue(4);
    QTest::keyClicks(w.EditNomeConfigWizard, S("Bombas"));
    const QString cfg = t.maquina + S("/Bombas.CFG9");
    t.dialogos.respostas.push_back(cfg);

    EXPECT_EQ(w.BtnOKClick(), TResultadoWizard::Salvo);
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(m.AbrindoConfig());
    // The save-as proposed the wizard's name in the selected folder.
    EXPECT_EQ(t.dialogos.pedidos, (QStringList{t.maquina, S("Bombas.CFG9")}));
    EXPECT_EQ(m.NomeConfig(), cfg);
    EXPECT_FALSE(m.MudouConfig());
    ASSERT_TRUE(QFileInfo::exists(cfg));

    ASSERT_EQ(m.Canais.Quantidade(), 1);
    TFrmCanal* j = m.Janela(0);
    EXPECT_EQ(j->NrCanal(), 3);
    EXPECT_EQ(j->ControlDropDownCanal->text(), S("Canal 3"));
    EXPECT_EQ(j->BtnNrCanalBotao->text(), S("3"));
    EXPECT_EQ(j->EditNomeCanal(), S("BOMBA"));
    EXPECT_EQ(j->windowTitle(), S("BOMBA"));
    EXPECT_EQ(m.Link->NumeroCanais, 4);
    ASSERT_EQ(j->NumeroAbas(), 1);
    TFrameSinalWidget* f = j->Frame(0);
    EXPECT_EQ(f->ComboBoxLinhas, 2);
    EXPECT_EQ(f->ComboBoxFiltro, 4);
    f->DropDownConfig->click();
    EXPECT_EQ(f->ComboBoxLinhasBox->currentText(), S("8k"));
    EXPECT_EQ(f->ComboBoxFiltroBox->currentText(), S("1kHz"));
    EXPECT_EQ(f->SpinEditMediaBox->value(), 4);
    EXPECT_EQ(f->Norma.Index, 2);
    EXPECT_EQ(f->BtnNormaImagem, 39);
    EXPECT_EQ(TRegistroCanais::CaptionAba(j->Aba(0)).imagem, 6);
    EXPECT_EQ(j->PageControlCanal->tabText(0), S("1kHz 8k"));
    EXPECT_EQ(f->TabTendencia.Cells(0, 2), S("Canal 3"));
    EXPECT_EQ(f->PanelNomeCanal->text(), S("BOMBA"));
    // The recordings of the point are looked for in its folder.
    EXPECT_EQ(j->EnderArquivoAudio(), t.maquina + S("/BOMBA/"));
    // The set-up's history and alarm levels came through the save.
    EXPECT_EQ(f->NomeHistorico, hst);
    EXPECT_EQ(f->LinhasDadosTendencia(), 2);
    JsonDoc doc;
    ASSERT_EQ(CarregaTendencia(hst, doc), TEstadoTendencia::Lido);
    EXPECT_EQ(LinhasTendencia(doc, "Data").size(), 2u);
    EXPECT_EQ(doc.string(S("Bandas.Nivel1[0]")), FormataValor(2.5f));
    EXPECT_EQ(doc.string(S("NomeConfig")), S("Maquina\\Bombas.CFG9"));

    // The configuration opens back.
    m.Canais.FecharTodas = true;
    m.actFechar->trigger();
    ASSERT_EQ(m.Canais.Quantidade(), 0);
    ASSERT_TRUE(m.AbreConfig(cfg));
    ASSERT_EQ(m.Canais.Quantidade(), 1);
    EXPECT_EQ(m.Janela(0)->NrCanal(), 3);
    EXPECT_EQ(m.Janela(0)->EditNomeCanal(), S("BOMBA"));
    EXPECT_EQ(m.Janela(0)->PageControlCanal->tabText(0), S("1kHz 8k"));
    m.Janela(0)->Frame(0)->DropDownConfig->click();
    EXPECT_EQ(m.Janela(0)->Frame(0)->SpinEditMediaBox->value(), 4);
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST(FormMainWizard, RefusalsKeepTheTableAndTheWindows)
{
    ComWizard t;
    TFormMain& m = *t.m;
    TFrmWizard& w = *t.w;
    w.Tabela.SetNome(0, S("BOMBA"));
    w.Tabela.FimEdicao(0, 0, {S("Velocidade"), {}, {}, {}});
    const TTabelaWizard tabela = w.Tabela;
    struct Caso {
        const char* nome;
        std::function<void(ComWizard&)> prepara;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"the base folder selected", [](ComWizard& c) { c.m->PanelDirBaseDrop->selecionaPasta(c.base); },
         S("Defina um Diretório de Dados\nou um Diretório Base")},
        {"a reading runs in the window", [](ComWizard& c) { c.m->Janela(0)->Frame(0)->FimThreadGrafico = false; },
         S("O KORU está Adquirindo")},
        // A configuration without a name whose save-as dialog is cancelled.
        {"the save declined", [](ComWizard& c) { c.m->Canais.NomeConfig.clear(); },
         S("Salve a Configuração antes de salvar o Sinal")},
    };
    TFrmCanal* antiga = t.janelaSalva(S("ANTIGA"));
    const QString cfg = m.Canais.NomeConfig;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.PanelDirBaseDrop->selecionaPasta(t.maquina);
        antiga->Frame(0)->FimThreadGrafico = true;
        m.Canais.NomeConfig = cfg;
        c.prepara(t);
        t.msg.clear();
        w.BtnOK->click();
        EXPECT_EQ(t.msg.texts(), QStringList{c.mensagem});
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.Tabela == tabela);
        ASSERT_EQ(m.Canais.Quantidade(), 1);
        EXPECT_EQ(m.Janela(0), antiga);
        EXPECT_FALSE(m.AbrindoConfig());
    }

    // "New" closes the windows, gives the collector 8 inputs and empties the table; a window
    // that stays keeps the table.
    t.msg.clear();
    w.BtnNew->click();
    EXPECT_EQ(t.msg.texts(), QStringList{S("Salve a Configuração antes de salvar o Sinal")});
    EXPECT_EQ(m.Canais.Quantidade(), 1);
    EXPECT_TRUE(w.Tabela == tabela);
    m.Canais.NomeConfig = cfg;
    m.Link->NumeroCanais = 2;
    w.BtnNew->click();
    EXPECT_EQ(m.Canais.Quantidade(), 0);
    EXPECT_EQ(m.Link->NumeroCanais, 8);
    EXPECT_TRUE(w.Tabela == TTabelaWizard());
    EXPECT_EQ(w.GridWizard->rowCount(), 1);
}

// Every text of the wizard has its translation; a picture of it with two channels' set-ups,
// for a person to look at (KORU_SCREENSHOT is the file name's stem).
TEST(FormMainWizard, TextsAndPicture)
{
    ComWizard t;
    TFrmWizard& w = *t.w;
    QStringList fontes = fontesDeTexto(w.findChildren<QObject*>() << &w);
    for (const char* s : {"Unidade", "Max. Frequência", "Linhas Espectro", "Nr. Médias", "Aceleração", "Velocidade",
                          "Envelope", "Arquivos de Wizard KORU", "Abre Wizard", "Salva Wizard", "Arquivo Corrompido"})
        fontes << S(s);
    ASSERT_GT(fontes.size(), 15);
    for (const char* lingua : {"en", "es"})
        EXPECT_EQ(semTraducao(fontes, QString::fromLatin1(lingua)), QStringList()) << lingua;

    // The wizard shows the language of the program's start (the language switch leaves it).
    setLanguage(S("en"));
    w.Traduz();
    EXPECT_EQ(w.GridWizard->horizontalHeaderItem(1)->text(), S("Max. Frequency"));
    EXPECT_EQ(t.itens(0, ColUnidade).at(1), S("Velocity"));
    EXPECT_EQ(w.BtnDelete->toolTip(), S("Remove Row"));
    setLanguage(S("pt"));
    w.Traduz();
    EXPECT_EQ(t.itens(0, ColUnidade).at(1), S("Velocidade"));

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        return;
    w.Tabela.SetNome(0, S("MOTOR LA"));
    w.Tabela.FimEdicao(0, 0, {S("Velocidade"), S("1kHz"), S("8k"), S("4")});
    w.Tabela.FimEdicao(0, 1, {S("Aceleração"), S("5kHz"), S("16k"), S("3")});
    w.Tabela.FimEdicao(0, 2, {S("Envelope"), S("500Hz"), S("4k"), S("2")});
    w.Tabela.SetNome(1, S("MOTOR LOA"));
    w.Tabela.FimEdicao(1, 0, {S("Velocidade"), S("2kHz"), S("8k"), S("3")});
    w.EditNomeConfigWizard->setText(S("Bomba de Recalque"));
    for (int canal : {1, 2}) {
        w.SpinWizardCanal->setValue(canal);
        w.MostraCanal();
        QApplication::processEvents();
        ASSERT_TRUE(w.grab().save(destino + QStringLiteral("_wizard_canal%1.png").arg(canal)));
    }
}
