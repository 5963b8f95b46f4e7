// One language at a time: every window built, after a measurement saved, its configuration
// reopened and a switch to each language, shows no text of another language.
#include "ShellTeste.h"
#include "support/PasseioIdioma.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QApplication>
#include <QFile>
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

// The windows left out of the walk: the balancing report's, which stay in the language they were
// made in.
QList<QWidget*> janelasQueTraduzem()
{
    const QStringList fora{QStringLiteral("TfrmReport"), QStringLiteral("TfrmReportWizard"),
                           QStringLiteral("TFrmRelatorioBal")};
    for (QWidget* w : QApplication::allWidgets())
        if (fora.contains(w->objectName()))
            w->setProperty("koruConteudo", true);
    return QApplication::topLevelWidgets();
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
    m->actAdquire->trigger();

    for (QAction* idioma : {m->EnglishMenu, m->EspanholMenu, m->PortuguesMenu, m->EnglishMenu}) {
        idioma->trigger();
        montaTodas(*m);
        SCOPED_TRACE(language().toStdString());
        EXPECT_EQ(textosMisturados(language(), janelasQueTraduzem()).join(QLatin1Char('\n')).toStdString(), "");
    }
    m->FechaSemPerguntas();
    setLanguage(QStringLiteral("pt"));
}
