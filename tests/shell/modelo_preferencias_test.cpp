// The preferences model: each change reaches the handlers of its control and only them; the
// frames' copy follows; the number of decimals reaches the formatting of every value.
#include "shell/ModeloPreferencias.h"

#include "core/Preferencias.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace koru;

namespace {

// Every signal of the model by name, counting emissions.
struct Espioes {
    // Finds the signals through the meta-object, so a signal added to the model is watched without
    // a change here. Starting at methodOffset leaves out those inherited from QObject, and each
    // spy is stored under the signal's name.
    explicit Espioes(ModeloPreferencias& m)
    {
        const QMetaObject* mo = m.metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod s = mo->method(i);
            if (s.methodType() == QMetaMethod::Signal)
                spies.emplace(s.name().toStdString(), std::make_unique<QSignalSpy>(&m, s));
        }
    }
    // Gives the names of the signals emitted at least once. "alterado" is left out because it
    // accompanies every change in the table, even one with no handler of its own; its count is
    // checked separately.
    std::set<std::string> emitidos() const
    {
        std::set<std::string> r;
        for (const auto& [nome, spy] : spies)
            if (spy->count() > 0 && nome != "alterado")
                r.insert(nome);
        return r;
    }
    // Held by pointer because a QSignalSpy is a QObject and cannot be copied or moved.
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
};

} // namespace

TEST(ModeloPreferencias, CadaControleChamaSeusAplicadores)
{
    using V = ValoresPreferencias;
    // One change and the complete set of signals it may cause, so an extra signal fails the case
    // as much as a lacking one. The value set must differ from the model's default, otherwise
    // nothing is emitted. An empty set means that only "alterado" is expected.
    struct Caso {
        const char* nome;
        std::function<void(V&)> muda;
        std::set<std::string> sinais;
    } casos[] = {
        {"base", [](V& v) { v.DirectoryEditBase = QStringLiteral("/x/"); }, {"DirectoryEditBaseChange"}},
        {"dashboard", [](V& v) { v.DirectoryEditDashBoard = QStringLiteral("/d/"); }, {"DirectoryEditDashBoardChange"}},
        {"cor do cursor", [](V& v) { v.ColorEditCursor2 = 0x00FF00; }, {"SetGraficos"}},
        {"espessura da linha", [](V& v) { v.SpinnerEditLinha = 3; }, {"SetGraficos"}},
        {"fonte dos gráficos", [](V& v) { v.SpinnerFonteSize = 2; }, {"InclinaTexto"}},
        {"inclinação", [](V& v) { v.SpinEditInclinaTexto = 30; }, {"InclinaTexto"}},
        {"grade", [](V& v) { v.Chk_Grade = true; }, {"Grid_ON"}},
        {"harmônicos", [](V& v) { v.chk_Harm_Rot = false; }, {"Harm_RPM"}},
        {"figura", [](V& v) { v.RadioButtonFiguraCanto = false; }, {"MostraFiguraFundo"}},
        {"ícones", [](V& v) { v.RadioGroupIconesLaterias = 1; }, {"IconesLaterias"}},
        {"orientação centro", [](V& v) { v.RadioButtonJanOpCentV = true; }, {"JanOpCentV"}},
        {"split esquerdo", [](V& v) { v.SplitterOpEsquerdo = 30; }, {"SplitEsquerdoChange"}},
        {"split central", [](V& v) { v.SplitterOpCentral = 60; }, {"SplitCentralChange"}},
        {"espessura split", [](V& v) { v.SpinnerEspessSplit = 20; }, {"SpinnerEspessSplitChange"}},
        {"frequências principais", [](V& v) { v.SpinEditFreqPrinc = 10; }, {"SpinEditFreqPrincChange"}},
        {"comando externo", [](V& v) { v.ChkBoxHabilitaComandoExt = true; }, {"ComandoExtChange"}},
        {"decimais", [](V& v) { v.SpinEditDecimais = 3; }, {"DecimaisChange"}},
        {"fonte das tabelas", [](V& v) { v.FontName = QStringLiteral("Courier"); }, {"FonteTabelas"}},
        {"menu da inspeção", [](V& v) { v.RdGroupPosicaoMenu = 0; }, {"PosicaoMenuChange"}},
        {"sensor padrão", [](V& v) { v.CheckBoxICPPadrao = false; }, {}},
    };
    for (const Caso& c : casos) {
        // A new model for each case starts from the defaults, and the spies are attached before
        // the change so that they see every emission.
        ModeloPreferencias m;
        Espioes e(m);
        m.altera(c.muda);
        EXPECT_EQ(e.emitidos(), c.sinais) << c.nome;
        EXPECT_EQ(e.spies.at("alterado")->count(), 1) << c.nome;
        // The same values again change nothing.
        m.altera(c.muda);
        EXPECT_EQ(e.spies.at("alterado")->count(), 1) << c.nome;
    }
}

TEST(ModeloPreferencias, FramesLeemOsValoresAtuais)
{
    ModeloPreferencias m;
    EXPECT_EQ(m.frame().ColorEditFundoGrafico, 0xF0F0F0u);  // the button face
    EXPECT_EQ(m.frame().ColorEditCursor1, 0xFF0000u);       // red: low byte of the stored colour
    // One call changes several values together; the frames' copy must already hold them all when
    // it returns.
    m.altera([](ValoresPreferencias& v) {
        v.ColorEditCursor1 = 0x00FF0000;  // stored blue
        v.SpinEditFreqPrinc = 500;        // beyond the spin's range
        v.CmbBoxPrefLinhas = -1;          // nothing chosen: "8k"
        v.DirectoryBackup = QStringLiteral("/srv/backup");
    });
    // The stored colour has blue in its high byte and red in its low byte, while the frames' copy
    // has them the other way round: 0xFF0000 stored becomes 0x0000FF.
    EXPECT_EQ(m.frame().ColorEditCursor1, 0x0000FFu);
    // The copy is limited to 100, the upper end of the range, although 500 was stored.
    EXPECT_EQ(m.frame().SpinEditFreqPrinc, 100);
    EXPECT_EQ(m.frame().CmbBoxPrefLinhas, 2);
    EXPECT_EQ(m.frame().DirectoryBackup, QStringLiteral("/srv/backup"));
}

TEST(ModeloPreferencias, DecimaisChegamAFormatacao)
{
    ModeloPreferencias m;
    // The number is read back from an instance shared by the whole process, which outlives this
    // model. Setting 4 and then 2 shows that it follows each change, since a value left by another
    // test could match only one of them.
    m.altera([](ValoresPreferencias& v) { v.SpinEditDecimais = 4; });
    EXPECT_EQ(Preferencias::instance().Decimais(), 4);
    m.altera([](ValoresPreferencias& v) { v.SpinEditDecimais = 2; });
    EXPECT_EQ(Preferencias::instance().Decimais(), 2);
}
