// One language at a time: every window built, after a measurement saved, its configuration
// reopened, a balance report shown, a template built in the designer and the wizard left open,
// and a switch to each language, shows no text of another language.
#include "ShellTeste.h"
#include "support/ArquivosTeste.h"
#include "support/PasseioIdioma.h"

#include "balancing/ModeloRelatorio.h"
#include "balancing/ui/FrmRelatorioBal.h"
#include "balancing/ui/FrmReport.h"
#include "balancing/ui/FrmReportWizard.h"
#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

void montaTodas(TFormMain& m)
{
    for (int i = 0; i < m.Canais.Quantidade(); ++i)
        for (int k = 0; k < m.Janela(i)->NumeroAbas(); ++k)
            m.Janela(i)->Frame(k)->MontaTudo();
    QApplication::processEvents();
    // Editors replaced by a switch go at the next turn of the loop: let them go before the walk.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The balance report's windows with a document each: the report of a template and a result, a
// template built by the wizard with a text put in the designer, and the wizard open again on its
// fields page.
void abreRelatorios(TFormMain& m, const QString& pasta)
{
    TModeloRelatorio t;
    t.Variaveis = {{QStringLiteral("Cliente Final"), CategoriaDadosAdicionais, QString()},
                   {QStringLiteral("RPM Trabalho"), CategoriaBalanceamento, QString()}};
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/Modelos")));
    ASSERT_TRUE(t.salva(pasta + QStringLiteral("/Modelos/Bomba.RelBal")));
    ASSERT_TRUE(escreveArquivo(pasta + QStringLiteral("/Resultados/Bomba.BalDados"), "[Dados]\r\nRPMTrabalho=1780\r\n"));
    auto* r = qobject_cast<TFrmRelatorioBal*>(m.Ferramenta("TFrmRelatorioBal").janela());
    auto* w = qobject_cast<TfrmReportWizard*>(m.Ferramenta("TfrmReportWizard").janela());
    auto* d = qobject_cast<TfrmReport*>(m.Ferramenta("TfrmReport").janela());
    ASSERT_TRUE(r && w && d);
    m.Ferramenta("TFrmRelatorioBal").Mostra();
    r->DirectoryModeloRelatorioChange(pasta + QStringLiteral("/Modelos"));
    r->DirectoryDadosBalChange(pasta + QStringLiteral("/Resultados"));
    r->EscolheModelo(pasta + QStringLiteral("/Modelos/Bomba.RelBal"));
    r->EscolheDados(pasta + QStringLiteral("/Resultados/Bomba.BalDados"));
    ASSERT_TRUE(r->TemRelatorio());

    m.AbreWizardRelatorio();
    w->spedtCampos->setValue(1);
    w->gridCampos->item(0, 0)->setText(QStringLiteral("Cliente Final"));
    w->chckRPMTrabalho->setChecked(true);
    while (w->btnProximo->isEnabled())
        w->btnProximo->click();
    w->btnFinalizar->click();
    ASSERT_TRUE(d->isVisible());
    d->InsereTexto();
    m.AbreWizardRelatorio();
    for (int i = 0; i < TfrmReportWizard::PgCampos; ++i)
        w->btnProximo->click();
}

} // namespace

TEST(Idioma, CadaJanelaNumaSoLingua)
{
    Usuario u;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    const QString cfg = u.motor + QStringLiteral("/Bomba.CFG9");
    {
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{}");
    }
    m->SetDiretorioDados(u.motor + QLatin1Char('/'));
    m->Canais.NomeConfig = cfg;
    m->actNovaJanela->trigger();
    TFrmCanal* j = m->Janela(0);
    j->SetEditNomeCanal(QStringLiteral("MOTOR LA H"));
    j->BtnK0->setChecked(true);
    j->NovaAba();
    // A measurement saved in English, the configuration saved and opened again.
    m->EnglishMenu->trigger();
    m->actMedirSalvar->trigger();
    m->actSalvaConfig->trigger();
    ASSERT_TRUE(m->AbreConfig(cfg));
    montaTodas(*m);
    abreRelatorios(*m, u.amb.dir.path());
    m->actAdquire->trigger();

    for (QAction* idioma : {m->EnglishMenu, m->EspanholMenu, m->PortuguesMenu, m->EnglishMenu}) {
        idioma->trigger();
        montaTodas(*m);
        SCOPED_TRACE(language().toStdString());
        EXPECT_EQ(textosMisturados(language()).join(QLatin1Char('\n')).toStdString(), "");
    }
    m->FechaSemPerguntas();
    setLanguage(QStringLiteral("pt"));
}
