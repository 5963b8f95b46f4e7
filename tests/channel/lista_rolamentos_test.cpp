// The point's bearing list, the shaft slots, ".bdrol" files and the selected bearing's texts.
#include "channel/Engrenagens.h"
#include "channel/ListaRolamentos.h"
#include "Separador.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace koru;

namespace {

// These tests drive the bearing functions from the outside: coefficients and a shaft speed become
// texts and chart lines, and table or shaft edits are checked through the returned outcome and the
// last message shown. The list tests share one rule, that a usable table ends in a blank row where
// the next bearing goes. Answers to questions are queued before the call that asks them, so the
// order of those statements matters. File tests write into a temporary folder and compare either
// raw bytes or the table read back.
QString S(const char* s) { return QString::fromUtf8(s); }

// The four frequency coefficients are integers in thousandths of shaft speed: 398 at 1800 RPM (30
// Hz) gives 0.398 × 30 = 11.94 Hz. The defaults let a test vary just the maker, model or element
// count, the three fields that decide whether two bearings are the same.
TRol rol(const char* marca, const char* tipo, int el = 9, int ftf = 398, int bsf = 2357, int bpfo = 3585, int bpfi = 5415)
{
    TRol r;
    r.Marca = marca;
    r.Tipo = tipo;
    r.QtEle = el;
    r.FTF = ftf;
    r.BSF = bsf;
    r.BPFO = bpfo;
    r.BPFI = bpfi;
    return r;
}

// A row without a maker becomes a null string instead of going through TextoRol, so an expected
// list shows exactly where the blank rows sit, including the last one.
QStringList textos(const std::vector<TRol>& t)
{
    QStringList l;
    for (const TRol& r : t)
        l << (r.Marca.isEmpty() ? QString() : TextoRol(r));
    return l;
}

// An unreadable file yields a marker rather than an empty array, so a failed open cannot pass for
// an empty file in a comparison.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Expected figures go through N() and fixed words through S(), which keeps the parameterised tests
// from depending on one decimal separator.
class RolSelecionado : public Separador {};
KORU_COM_SEPARADORES(RolSelecionado);

TEST_P(RolSelecionado, The6205At1800Rpm)
{
    const TShowRol r{rol("GEN", "6205"), 1800};
    const TTextosRolamento hz = TextosRolamento(r, false);
    EXPECT_EQ(hz.Itens[0], S("Todos"));
    EXPECT_EQ(hz.Itens[1], S("Gaiola-FTF - ") + N("11.94") + S(" Hz"));
    EXPECT_EQ(hz.Itens[2], S("Elemento-BSF - ") + N("70.71") + S(" Hz"));
    EXPECT_EQ(hz.Itens[3], S("Pista Ext.-BPFO - ") + N("107.55") + S(" Hz"));
    EXPECT_EQ(hz.Itens[4], S("Pista Int.-BPFI - ") + N("162.45") + S(" Hz"));
    EXPECT_EQ(hz.Grupo, S("GEN 6205"));
    EXPECT_EQ(hz.Freq, S("Freq. (") + N("1800.00") + S(" RPM)"));
    // In kCPM the shaft speed is 1.8, so 3.585 × 1.8 = 6.453, shown with two decimals.
    EXPECT_EQ(TextosRolamento(r, true).Itens[3], S("Pista Ext.-BPFO - ") + N("6.45") + S(" kCPM"));
    EXPECT_EQ(FiltroRolamento(r.Rol, 1800), S("Filtro sugerido: 500Hz"));
    EXPECT_EQ(FiltroRolamento(r.Rol, 0), QString());

    // Item 3 is the same index as in Itens, the outer race. Its multiples are 107.55, 215.10,
    // 322.65, 430.20 and 537.75; the line that passes the 500 Hz edge is still included, hence
    // five.
    const TMarcasFreq bpfo = MarcasRolamento(r, 3, hz.Grupo, false, 500.0);
    ASSERT_EQ(bpfo.Linhas.size(), 5u);
    EXPECT_NEAR(bpfo.Linhas[0], 107.55, 1e-3);
    EXPECT_EQ(bpfo.Textos[0].Texto, S("GEN 6205"));
    EXPECT_EQ(bpfo.Textos[1].Texto, S("BPFO"));

    // Without a speed no frequency exists, so the group text asks for the rotation and no marks
    // are drawn.
    const TShowRol parado{rol("GEN", "6205"), 0};
    EXPECT_EQ(TextosRolamento(parado, false).Grupo, S("Defina a Rotação!"));
    EXPECT_FALSE(MarcasRolamento(parado, 1, S("x"), false, 500).Desenha);
}

TEST(TabelaRol, AddReplaceRefuseAndRemove)
{
    ScriptedMessages msgs;
    std::vector<TRol> t;
    // Normalising an empty vector gives it the single blank row that the first placement needs.
    NormalizaTabelaRol(t);
    ASSERT_EQ(t.size(), 1u);

    // Rows count from 1 here. Filling the blank last row appends another, so two placements turn
    // one row into three.
    EXPECT_EQ(ColocaRolTabela(t, 1, rol("GEN", "6205")), TColocaRol::Colocado);
    EXPECT_EQ(ColocaRolTabela(t, 2, rol("GEN", "6203", 8)), TColocaRol::Colocado);
    EXPECT_EQ(textos(t), (QStringList{S("GEN 6205"), S("GEN 6203"), QString()}));

    // Same maker, model and elements: refused wherever it is dropped.
    EXPECT_EQ(ColocaRolTabela(t, 3, rol("GEN", "6205")), TColocaRol::Repetido);
    EXPECT_EQ(msgs.last(), S("Rolamento GEN 6205 já está cadastrado"));
    EXPECT_EQ(t.size(), 3u);

    // An occupied row is overwritten only after a yes. The refusal comes first so that the second
    // attempt still finds GEN 6205 to replace.
    msgs.answer(Resposta::Nao);
    EXPECT_EQ(ColocaRolTabela(t, 1, rol("SKX", "6206")), TColocaRol::Cancelado);
    EXPECT_EQ(msgs.last(), S("Substituir o rolamento GEN 6205?"));
    msgs.answer(Resposta::Sim);
    EXPECT_EQ(ColocaRolTabela(t, 1, rol("SKX", "6206")), TColocaRol::Substituido);
    EXPECT_EQ(textos(t), (QStringList{S("SKX 6206"), S("GEN 6203"), QString()}));

    msgs.answer(Resposta::Nao);
    EXPECT_FALSE(RemoveRolTabela(t, 1));
    EXPECT_EQ(msgs.last(), S("Remover rolamento SKX 6206?"));
    msgs.answer(Resposta::Sim);
    // Removal moves the later rows up: GEN 6203 goes from row 2 to row 1 and the blank row stays
    // last.
    EXPECT_TRUE(RemoveRolTabela(t, 1));
    EXPECT_EQ(textos(t), (QStringList{S("GEN 6203"), QString()}));
    EXPECT_FALSE(RemoveRolTabela(t, 2));  // the empty row: no question
    EXPECT_EQ(msgs.unanswered(), 0);

    ApagaTabelaRol(t);
    EXPECT_EQ(textos(t), QStringList{QString()});
}

TEST(TabelaRol, CompactaRolamentosClosesOnlyTheFirstGap)
{
    // The first blank, at index 1, is closed by moving everything after it up one place. The
    // second blank therefore travels from index 3 to 2 and remains, and the vacated last place
    // becomes blank, leaving the size at six.
    std::vector<TRol> t{rol("A", "1"), TRol{}, rol("B", "2"), TRol{}, rol("C", "3"), TRol{}};
    CompactaRolamentos(t, int(t.size()) - 1);
    EXPECT_EQ(textos(t), (QStringList{S("A 1"), S("B 2"), QString(), S("C 3"), QString(), QString()}));
    std::vector<TRol> cheia{rol("A", "1"), rol("B", "2")};
    CompactaRolamentos(cheia, 5);  // a count past the end does not reach past the table
    EXPECT_EQ(textos(cheia), (QStringList{S("A 1"), S("B 2")}));
}

TEST(ArquivoBdrol, ExportAfterApagaWritesOneEmptyEntry)
{
    QTemporaryDir dir;
    std::vector<TRol> t{rol("GEN", "6205")};
    ApagaTabelaRol(t);
    const QString caminho = dir.filePath(S("lista.bdrol"));
    ASSERT_TRUE(ExportaRol(caminho, t));
    // The blank row is written in full, with empty texts and zero numbers, and lines end in CR LF.
    EXPECT_EQ(le(caminho), QByteArray("[Rol]\r\nMarca0=\r\nTipo0=\r\nQtEle0=0\r\nFTF0=0\r\nBSF0=0\r\nBPFO0=0\r\nBPFI0=0\r\n"));

    // The table starts with a bearing so that the import has to replace its content, not append to
    // it.
    std::vector<TRol> lida{rol("X", "Y")};
    ASSERT_TRUE(ImportaRol(caminho, lida));
    EXPECT_EQ(textos(lida), QStringList{QString()});
}

TEST(ArquivoBdrol, RoundTripAndAnExportNeverKeepsOlderEntries)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(S("lista.bdrol"));
    // The second bearing has its own coefficients and element count, so a field swapped or lost on
    // the way would break the equality. The blank last row is part of the comparison.
    std::vector<TRol> tres{rol("GEN", "6205"), rol("GEN", "6203", 8, 382, 1994, 3053, 4947), rol("ABC", "NU322"), TRol{}};
    ASSERT_TRUE(ExportaRol(caminho, tres));
    std::vector<TRol> lida;
    ASSERT_TRUE(ImportaRol(caminho, lida));
    EXPECT_EQ(lida, tres);

    // The shorter list goes over the same path. If entries 1 and 2 of the previous export
    // survived, the import would bring back GEN 6203 and ABC NU322.
    std::vector<TRol> uma{rol("GEN", "6206"), TRol{}};
    ASSERT_TRUE(ExportaRol(caminho, uma));
    ASSERT_TRUE(ImportaRol(caminho, lida));
    EXPECT_EQ(textos(lida), (QStringList{S("GEN 6206"), QString()}));
}

TEST(ArquivoBdrol, ImportCutsTextsReadsMissingNumbersAsZeroAndRefusesWhatCannotBeRead)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(S("x.bdrol"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section and key names in lower case are accepted, as are bare line feeds. There is no entry
    // 2, so reading ends there and entry 3 is ignored: two bearings plus the blank row make three.
    f.write("[rol]\nmarca0=LONGO\ntipo0=0123456789ABCDEFGH\nQtEle0=abc\nFTF0=500\n"
            "Marca1=GEN\nTipo1=6203\n"
            "Marca3=GEN\nTipo3=nunca lido\n");
    f.close();
    std::vector<TRol> lida;
    ASSERT_TRUE(ImportaRol(caminho, lida));
    ASSERT_EQ(lida.size(), 3u);
    // The maker keeps 3 characters and the model 15.
    EXPECT_EQ(lida[0].Marca.toString(), S("LON"));
    EXPECT_EQ(lida[0].Tipo.toString(), S("0123456789ABCDE"));
    EXPECT_EQ(lida[0].QtEle, 0);
    EXPECT_EQ(lida[0].FTF, 500);
    EXPECT_EQ(lida[1].BPFI, 0);
    EXPECT_TRUE(lida[2].Marca.isEmpty());

    // A maker or model whose cut ends in a blank is trimmed once: exported and imported
    // again, it stays the same.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cutting to 3 characters leaves "ab" and a blank; cutting to 15 leaves "6205 2RS" and seven
    // blanks, with the x as the sixteenth character dropped. Trimming then removes those blanks.
    f.write("[Rol]\nMarca0=ab cd\nTipo0=6205 2RS       x\n");
    f.close();
    ASSERT_TRUE(ImportaRol(caminho, lida));
    EXPECT_EQ(lida[0].Marca.toString(), S("ab"));
    EXPECT_EQ(lida[0].Tipo.toString(), S("6205 2RS"));
    const std::vector<TRol> importada = lida;
    ASSERT_TRUE(ExportaRol(caminho, importada));
    ASSERT_TRUE(ImportaRol(caminho, lida));
    EXPECT_EQ(lida, importada);
    // The same bearing is also sent through a gearbox file, which must preserve the trimmed texts
    // just as the list file does.
    TRedutor r{};
    r[3].Rol[1] = importada[0];
    const QString redutor = dir.filePath(S("r.bdred"));
    ASSERT_TRUE(ExportaRedutor(redutor, r));
    TRedutor lido{};
    ASSERT_TRUE(ImportaRedutor(redutor, lido));
    EXPECT_EQ(lido[3].Rol[1], importada[0]);

    // A failed import must leave the caller's table as it was, so it starts with content that can
    // be compared afterwards.
    std::vector<TRol> antes{rol("GEN", "6205"), TRol{}};
    EXPECT_FALSE(ImportaRol(dir.path(), antes));  // a folder cannot be read
    EXPECT_EQ(textos(antes), (QStringList{S("GEN 6205"), QString()}));
    // Export does not create absent folders; it reports failure.
    EXPECT_FALSE(ExportaRol(dir.filePath(S("nao/existe/x.bdrol")), antes));
}

TEST(RolEixo, PlaceRefuseAndRemoveMovingTheOthersUp)
{
    ScriptedMessages msgs;
    // Shaft slots count from 0, unlike table rows, and may be filled with gaps between them.
    TRolEixo eixo{};
    EXPECT_TRUE(AvisaSemSelecao(TRol{}));
    EXPECT_EQ(msgs.last(), S("Selecione um rolamento"));
    EXPECT_FALSE(AvisaSemSelecao(rol("GEN", "6205")));
    EXPECT_EQ(ColocaRolamento(eixo, 0, rol("GEN", "6205")), TColocaRol::Colocado);
    EXPECT_EQ(ColocaRolamento(eixo, 4, rol("GEN", "6203", 8)), TColocaRol::Colocado);
    // The duplicate check looks at the other slots, not just the target: slot 9 is free, but slot
    // 0 already holds this bearing.
    EXPECT_EQ(ColocaRolamento(eixo, 9, rol("GEN", "6205")), TColocaRol::Repetido);
    EXPECT_EQ(ColocaRolamento(eixo, 9, rol("GEN", "6205", 10)), TColocaRol::Colocado);  // other elements: another bearing

    EXPECT_FALSE(RemoveRolEixo(eixo, 1));  // empty slot: no question
    msgs.answer(Resposta::Sim);
    // Every later slot moves up by one and gaps are kept: the bearing in slot 4 lands in 3, the
    // one in 9 lands in 8, and slot 9 is left blank.
    EXPECT_TRUE(RemoveRolEixo(eixo, 0));
    EXPECT_EQ(msgs.last(), S("Remover rolamento GEN 6205?"));
    EXPECT_EQ(TextoRol(eixo[3]), S("GEN 6203"));
    EXPECT_EQ(eixo[8].QtEle, 10);
    EXPECT_TRUE(eixo[9].Marca.isEmpty());
}
