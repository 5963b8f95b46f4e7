// The main window's bearing search panel and motor catalogue on their own: makers with their
// counts, searches that ignore case, blanks and dashes, the last line found, unknown elements
// shown as "?", the selection with its coefficients, a missing database; and the catalogue's
// bearings, optional bearings and rotor bars by maker, frame and poles.
#include "channel/ui/PainelBuscaRol.h"
#include "channel/ui/PainelMotores.h"

#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Four lines, the maker written in two cases, a bearing with unknown elements, the last line
// without a line end.
constexpr const char* Base = "EXM\t6205 2Z\t9\t06>\t0Te\t0h1\t1DW\r\n"
                             "exm\t6205/2Z\t9\t06>\t0Te\t0h1\t1DW\r\n"
                             "ABC\t6205-2Z\t0\t06>\t0Te\t0h1\t1DW\r\n"
                             "EXM\t6203\t8\t05n\t0O:\t0_]\t1=C";

struct Busca {
    QTemporaryDir dir;
    QString caminho = dir.filePath(S("KORUR.dll"));
    std::unique_ptr<TPainelBuscaRol> p;
    explicit Busca(bool comArquivo = true)
    {
        if (comArquivo) {
            QFile f(caminho);
            f.open(QIODevice::WriteOnly);
            f.write(Base);
        }
        p = std::make_unique<TPainelBuscaRol>(caminho);
    }
    QStringList coluna(int c) const
    {
        QStringList l;
        for (int r = 0; r < p->GridBuscaRol->rowCount(); ++r)
            l << (p->GridBuscaRol->item(r, c) ? p->GridBuscaRol->item(r, c)->text() : QString());
        return l;
    }
};

} // namespace

TEST(PainelBuscaRol, MarcasBuscaESelecao)
{
    Busca b;
    QSignalSpy achou(b.p.get(), &TPainelBuscaRol::baseEncontrada);
    ASSERT_TRUE(b.p->CarregaMarcasRol());
    EXPECT_EQ(achou.value(0).value(0).toBool(), true);
    QStringList marcas;
    for (int i = 0; i < b.p->ComboBoxRol->count(); ++i)
        marcas << b.p->ComboBoxRol->itemText(i);
    EXPECT_EQ(marcas, (QStringList{S("Todos (4)"), S("ABC (1)"), S("EXM (3)")}));
    EXPECT_TRUE(b.p->GridBuscaRol->isColumnHidden(3));

    // Enter in the search edit searches; every writing of the model is found.
    b.p->btnEditBuscaRol->setText(S("6205-2z"));
    QTest::keyClick(b.p->btnEditBuscaRol, Qt::Key_Return);
    EXPECT_EQ(b.coluna(1), (QStringList{S("6205 2Z"), S("6205/2Z"), S("6205-2Z")}));
    EXPECT_EQ(b.coluna(2), (QStringList{S("9"), S("9"), S("?")}));
    EXPECT_EQ(b.p->LabelRolFound->text(), S("3 Rol Encontrados"));
    // The first row is selected after a search.
    EXPECT_EQ(b.p->RolSelected.Marca.toString(), S("EXM"));
    EXPECT_EQ(b.p->StatusPaneFTF->text(), S("FTF = 0.398"));
    EXPECT_EQ(b.p->StatusPaneBPFI->text(), S("BPFI = 5.415"));
    // Unknown elements select a bearing of 0 elements.
    b.p->GridBuscaRol->setCurrentCell(2, 0);
    EXPECT_EQ(b.p->RolSelected.Marca.toString(), S("ABC"));
    EXPECT_EQ(b.p->RolSelected.QtEle, 0);

    b.p->BuscaTexto(S("6203"));
    EXPECT_EQ(b.coluna(1), QStringList{S("6203")});
    // The maker filter: only its lines, in any case.
    b.p->ComboBoxRol->setCurrentIndex(2);
    b.p->BuscaTexto(S("6205"));
    EXPECT_EQ(b.coluna(0), (QStringList{S("EXM"), S("exm")}));
    // A key of blanks and dashes does nothing.
    b.p->BuscaTexto(S(" - "));
    EXPECT_EQ(b.coluna(0), (QStringList{S("EXM"), S("exm")}));
}

TEST(PainelBuscaRol, SemArquivoDesabilitaSemCaixa)
{
    ScriptedMessages msg;
    Busca b(false);
    QSignalSpy achou(b.p.get(), &TPainelBuscaRol::baseEncontrada);
    EXPECT_FALSE(b.p->CarregaMarcasRol());
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_FALSE(b.p->BtnBuscaRol->isEnabled());
    EXPECT_EQ(achou.value(0).value(0).toBool(), false);
    EXPECT_EQ(b.p->ComboBoxRol->count(), 1);
    EXPECT_EQ(b.p->ComboBoxRol->itemText(0), S("Todos (0)"));
}

TEST(PainelMotores, RolamentosERanhurasPorFabricanteCarcacaEPolos)
{
    TPainelMotores p;
    p.ControlDropDownMotoresDropDown();
    EXPECT_EQ(p.CmBoxMotores->currentText(), S("WEG"));
    EXPECT_EQ(p.ComboBoxCarcaca->currentText(), S("63"));
    EXPECT_EQ(p.LabeledEditRolLA->text(), S("6201"));
    EXPECT_EQ(p.LabeledEditRanhura->text(), S("18"));
    p.ComboBoxCarcaca->setCurrentIndex(p.ComboBoxCarcaca->findText(S("315 B")));
    p.ComboBoxCarcacaChange();
    EXPECT_EQ(p.LabeledEditRolOp_LA->text(), S("NU322"));
    EXPECT_EQ(p.LabeledEditRolOp_LOA->text(), S("6319"));
    p.ComboBoxNrPolos->setCurrentIndex(1);
    p.ComboBoxNrPolosChange();
    EXPECT_EQ(p.LabeledEditRanhura->text(), S("58"));

    p.CmBoxMotores->setCurrentIndex(p.CmBoxMotores->findText(S("Eberle")));
    p.CmBoxMotoresChange();
    EXPECT_EQ(p.ComboBoxNrPolos->currentText(), S("2"));
    p.ComboBoxCarcaca->setCurrentIndex(p.ComboBoxCarcaca->findText(S("225 S/M")));
    p.ComboBoxCarcacaChange();
    EXPECT_EQ(p.LabeledEditRolLA->text(), S("6313"));
    EXPECT_EQ(p.LabeledEditRolOp_LA->text(), QString());
    EXPECT_EQ(p.LabeledEditRolOp_LOA->text(), S("NU313"));

    // ABB lists no rotor bars.
    p.CmBoxMotores->setCurrentIndex(p.CmBoxMotores->findText(S("ABB")));
    p.CmBoxMotoresChange();
    EXPECT_EQ(p.LabeledEditRolLA->text(), S("6202-2Z"));
    EXPECT_EQ(p.LabeledEditRanhura->text(), QString());

    // A double click on a bearing asks for its search.
    QSignalSpy busca(&p, &TPainelMotores::buscaRolamento);
    p.show();
    QTest::mouseDClick(p.LabeledEditRolLOA, Qt::LeftButton);
    ASSERT_EQ(busca.count(), 1);
    EXPECT_EQ(busca.value(0).value(0).toString(), S("6201-2Z"));
}
