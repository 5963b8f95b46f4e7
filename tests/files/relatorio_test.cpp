// The report builder over a small plant: the standard kinds into the grid and into ".xlsx",
// the configuration rewrite, the period and route-list checks, the cancel and the opener.
#include "RelatorioTeste.h"

#include "files/GradeRelatorio.h"
#include "platform/JsonDoc.h"
#include "platform/PastaTrabalho.h"
#include "platform/PlanilhaOds.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Joins the sample plant with a temporary folder for workbooks and an opener that starts no
// program. The helpers run a report into a target, finish the target and read its file back.
struct Relatorio : ::testing::Test, PlantaRelatorio {
    QTemporaryDir planilhas;
    QStringList abertos;
    // Read when the opener is called, not when it is made, so a test may set it at any moment
    // before the target is finished.
    bool abridorFalha = false;

    // The workbook folder is kept outside the fixture. The destructor clears it, as otherwise it
    // would still name a directory that is deleted together with the fixture.
    Relatorio() { definePastaPlanilhas(planilhas.path()); }
    ~Relatorio() override { definePastaPlanilhas(QString()); }

    // The opener notes the path it is given and answers with success or failure. It captures the
    // fixture by pointer, so it must not be used after the test.
    AbridorDocumento abridor()
    {
        return [this](const QString& c) {
            abertos << c;
            return !abridorFalha;
        };
    }

    // Runs one report from start to end; with no folder given it covers the whole base. The start
    // has to succeed before items are filled. The target is not finished here: spreadsheet tests
    // do that through leDestino, and a grid needs no such step.
    EstadoRelatorio roda(RelatorioDestino& destino, const OpcoesRelatorio& o, const QString& pasta = {})
    {
        ConstrutorRelatorio r(arvore.base, o, destino);
        EXPECT_TRUE(r.iniciaExecucao());
        r.PreencheItem(pasta.isEmpty() ? arvore.base : pasta);
        return r.estado();
    }

    // The workbook a spreadsheet target wrote, read back from its file.
    PastaTrabalho leDestino(RelatorioDestino& destino)
    {
        QString erro;
        // Finishing comes first: it calls the opener, and the file is read only afterwards.
        EXPECT_TRUE(destino.conclui(&erro)) << erro.toStdString();
        PastaTrabalho p;
        // The target tells which reader fits its file. For an office sheet the name of the active
        // sheet is checked as well.
        if (destino.alvo() == RelatorioDestino::Alvo::Calc) {
            EXPECT_TRUE(leOds(destino.caminho(), p, &erro)) << erro.toStdString();
            EXPECT_EQ(p.folha(p.indiceAtiva()).nome, "Planilha1");
        } else {
            EXPECT_TRUE(leXlsx(destino.caminho(), p, &erro)) << erro.toStdString();
        }
        return p;
    }

    // Row and column count from 1 here, with the row first. A cell that was never written reads as
    // an empty text, so a comparison with "" does not tell it from a blank one.
    static QString celula(const PastaTrabalho& p, int linha, int coluna)
    {
        const CelulaPlanilha* c = p.celula(p.indiceAtiva(), linha, coluna);
        return c ? c->texto : QString();
    }
};

TEST_F(Relatorio, Padrao3NaGradeArrumadaENaPlanilha)
{
    GradeRelatorio grade;
    const EstadoRelatorio e = roda(grade, opcoes(2));
    // The report leaves runs of blank rows; the row numbers below hold only after they have been
    // tidied.
    grade.arrumaLinhasEmBranco();
    // The count is of trend documents, one for each of the three set-ups V, E and A, not of
    // measurements.
    EXPECT_EQ(e.arquivosLidos, 3);
    EXPECT_EQ(grade.texto(0, 0), "10/03/2024 a 12/03/2024");
    EXPECT_EQ(grade.textoLinha(2), "Planta");
    EXPECT_EQ(grade.textoLinha(3), "M1");
    EXPECT_EQ(grade.textoLinha(4), "11/03/2024");
    EXPECT_EQ(grade.textoLinha(5), "Ponto | Valor | Unidade | Alarme 1 | Alarme 2 | Freq. Princ. (Hz) | Amplitude (%RMS)");
    // The values 3,20, 9,10 and 1,50 are over the first level (2,80, 8,00 and 1,00) and under the
    // second (4,50, 12,00 and 2,00). So the column of alarm 1 names all three limits and that of
    // alarm 2 is blank.
    EXPECT_EQ(grade.textoLinha(6), "P1 | 3,20 | mm/s | 2,80(RMS); 8,00(Pico); 1,00(1X) |  | 29,75 | 91%");
    EXPECT_EQ(grade.textoLinha(7), "P1 | 1,20 | g |  |  | 120,00 | 17%");
    EXPECT_EQ(grade.textoLinha(8), "P2 | 25,00 | m/s2 | 20,00(Pico) |  | 59,50 | 80%");
    // The grid takes the column first and the row second, the reverse of the workbook helper
    // above. Column 3 is the text of alarm 1.
    EXPECT_EQ(grade.celula(3, 6).cor, CorRelatorio::Marrom);
    EXPECT_EQ(grade.celula(0, 5).cor, CorRelatorio::Azul);
    EXPECT_EQ(grade.caminhoLinha(6), "Planta\\M1\\M1.CFG9");
    // The seven headings and one more column for the path, which the spreadsheets leave out.
    EXPECT_EQ(grade.colunas(), 8);

    auto xlsx = criaDestinoXlsx(abridor());
    roda(*xlsx, opcoes(2));
    const PastaTrabalho p = leDestino(*xlsx);
    // The opener was called exactly once, with the path of the finished file.
    EXPECT_EQ(abertos, QStringList{xlsx->caminho()});
    EXPECT_EQ(celula(p, 1, 1), "10/03/2024 a 12/03/2024");
    // A tidied grid cell lands one row and one column further on this sheet: "Planta" from row 2
    // to 3, the headings from row 5 to 6.
    EXPECT_EQ(celula(p, 3, 1), "Planta");
    EXPECT_EQ(celula(p, 6, 1), "Ponto");
    EXPECT_EQ(celula(p, 7, 4), "2,80(RMS); 8,00(Pico); 1,00(1X)");
    EXPECT_EQ(celula(p, 9, 7), "80%");
    EXPECT_EQ(celula(p, 9, 8), "") << "no path column on a spreadsheet";

    // The office sheet counts from 0: the same cells one row lower, the title in A1.
    auto ods = criaDestinoOds(abridor());
    roda(*ods, opcoes(2));
    const PastaTrabalho o = leDestino(*ods);
    EXPECT_TRUE(ods->caminho().endsWith(".ods"));
    EXPECT_EQ(celula(o, 1, 1), "10/03/2024 a 12/03/2024");
    EXPECT_EQ(celula(o, 4, 1), "Planta");
    EXPECT_EQ(celula(o, 7, 1), "Ponto");
    EXPECT_EQ(celula(o, 8, 4), "2,80(RMS); 8,00(Pico); 1,00(1X)");
    EXPECT_EQ(celula(o, 10, 7), "80%");

    // With only alarmed items wanted, the row in g, which has no alarm, disappears and P2 moves up
    // from row 8 to 7. The grid of the first run is used again, so this also shows that its old
    // rows do not remain.
    OpcoesRelatorio so = opcoes(2);
    so.soMaquinasAlarmadas = true;
    roda(grade, so);
    grade.arrumaLinhasEmBranco();
    EXPECT_EQ(grade.textoLinha(6), "P1 | 3,20 | mm/s | 2,80(RMS); 8,00(Pico); 1,00(1X) |  | 29,75 | 91%");
    EXPECT_EQ(grade.textoLinha(7), "P2 | 25,00 | m/s2 | 20,00(Pico) |  | 59,50 | 80%");
}

// A missing measurement reads as one without keys, one without "RMS" keeps its frequency, and
// the amplitude is a whole percentage rounded from the exact ratio; each document is counted.
TEST_F(Relatorio, MedidasAusentesOuIncompletas)
{
    // With its measurement gone, P1 still shows the value and alarms from the trend, but the
    // frequency reads 0,00 and the amplitude 0.
    QFile::remove(arvore.caminho("Planta/M1/P1/V 1kHz 4k/240311_150000.KORU8"));
    // This measurement has no "RMS" to divide by, so its amplitude is 0 while the frequency stays.
    // Its decimal point is read although the report writes a comma.
    arvore.escreve("Planta/M1/P1/E 1kHz 4k/" + NomeArquivoDaData(45362.4) + ".KORU8",
                   "[Freq_Pri]\r\nUF=CPM\r\nFP1=120.5\r\nAP1=0,05\r\n");
    // The ratio of 0,010 to 0,012 is 0,8333, shown as 83%.
    arvore.escreve("Planta/M1/P2/A 2kHz 8k/" + NomeArquivoDaData(45361.7) + ".KORU8", medida("59,50", "0,010", "0,012"));
    GradeRelatorio grade;
    const EstadoRelatorio e = roda(grade, opcoes(2));
    grade.arrumaLinhasEmBranco();
    // The count stays at three, because it follows the trends and not the measurements that are
    // missing or incomplete.
    EXPECT_EQ(e.arquivosLidos, 3);
    EXPECT_EQ(grade.textoLinha(5), "Ponto | Valor | Unidade | Alarme 1 | Alarme 2 | Freq. Princ. (Hz) | Amplitude (%RMS)");
    EXPECT_EQ(grade.textoLinha(6), "P1 | 3,20 | mm/s | 2,80(RMS); 8,00(Pico); 1,00(1X) |  | 0,00 | 0");
    EXPECT_EQ(grade.textoLinha(7), "P1 | 1,20 | g |  |  | 120,50 | 0");
    EXPECT_EQ(grade.textoLinha(8), "P2 | 25,00 | m/s2 | 20,00(Pico) |  | 59,50 | 83%");
}

TEST_F(Relatorio, Padrao2UmaLinhaPorPonto)
{
    GradeRelatorio grade;
    const EstadoRelatorio e = roda(grade, opcoes(1));
    grade.arrumaLinhasEmBranco();
    EXPECT_EQ(grade.textoLinha(4), "11/03/2024");
    // Here each unit has its own column, in the order in which the points bring them up: mm/s and
    // g from P1, then m/s2 from P2.
    EXPECT_EQ(grade.textoLinha(5), "Ponto | mm/s (RMS) | g (PP) | m/s2 (Pk)");
    EXPECT_EQ(grade.celula(1, 5).imagem, 6);
    EXPECT_EQ(grade.celula(2, 5).imagem, 4);
    EXPECT_EQ(grade.celula(3, 5).imagem, 5);
    // Blank cells at the end of a row are left out of the text, so P1 stops after its second
    // value. The blank cells of P2 come before its value and therefore show.
    EXPECT_EQ(grade.textoLinha(6), "P1 | 3,20 | 1,20");
    // The two values over the first alarm level, 3,20 and 25,00, carry the same picture; 1,20,
    // which has no alarm, carries another.
    EXPECT_EQ(grade.celula(1, 6).imagem, 21);
    EXPECT_EQ(grade.celula(2, 6).imagem, 20);
    EXPECT_EQ(grade.textoLinha(7), "P2 |  |  | 25,00");
    EXPECT_EQ(grade.celula(3, 7).imagem, 21);
    EXPECT_EQ(grade.caminhoLinha(7), "Planta\\M1\\M1.CFG9");
    // The machine is counted once, under its worst state: the first share is for no alarm, the
    // second for alarm 1.
    EXPECT_EQ(PercentuaisEstatistica(e), (QStringList{"0%", "100%", "0%", "0%"}));

    auto xlsx = criaDestinoXlsx(abridor());
    roda(*xlsx, opcoes(1));
    const PastaTrabalho p = leDestino(*xlsx);
    EXPECT_EQ(celula(p, 6, 1), "Ponto");
    // The sheet orders its unit columns differently from the grid: g, m/s2 and mm/s. Each value
    // has to follow its heading, so 3,20 is in column 4 here and in the first unit column of the
    // grid.
    EXPECT_EQ(celula(p, 6, 2), "g (PP)");
    EXPECT_EQ(celula(p, 6, 3), "m/s2 (Pk)");
    EXPECT_EQ(celula(p, 6, 4), "mm/s (RMS)");
    EXPECT_EQ(celula(p, 7, 1), "P1");
    EXPECT_EQ(celula(p, 7, 2), "1,20");
    EXPECT_EQ(celula(p, 7, 4), "3,20");
    EXPECT_EQ(celula(p, 8, 3), "25,00");

    auto ods = criaDestinoOds(abridor());
    roda(*ods, opcoes(1));
    const PastaTrabalho o = leDestino(*ods);
    // The same column order as in ".xlsx", one row lower.
    EXPECT_EQ(celula(o, 7, 1), "Ponto");
    EXPECT_EQ(celula(o, 7, 2), "g (PP)");
    EXPECT_EQ(celula(o, 7, 4), "mm/s (RMS)");
    EXPECT_EQ(celula(o, 8, 4), "3,20");
    EXPECT_EQ(celula(o, 9, 3), "25,00");
}

TEST_F(Relatorio, Padrao1PorAbaEConfiguracaoAtualizada)
{
    GradeRelatorio grade;
    const EstadoRelatorio e = roda(grade, opcoes(0));
    grade.arrumaLinhasEmBranco();
    EXPECT_EQ(grade.linhas(), 32);
    EXPECT_EQ(grade.colunas(), 18);
    QStringList linhas;
    for (int i = 0; i < grade.linhas(); ++i)
        linhas << grade.textoLinha(i);
    // The first block in full: folder, machine, point, set-up, the two alarm levels, then the
    // measurements of the period. The crest factor column is blank in each of these rows but keeps
    // its place, so 1X stays in column 4.
    EXPECT_EQ(linhas.mid(2, 10), (QStringList{"Planta", "M1", "P1", "V 1kHz 4k", "Alarmes | RMS | Pico | F. Crista | 1X",
                                              "Nível 1 | 2,80 | 8,00 |  | 1,00", "Nível 2 | 4,50 | 12,00 |  | 2,00",
                                              "Medidas | RMS | Pico |  | 1X", "10/03/2024 09:00:00 | 2,50 | 7,00 |  | 0,90",
                                              "11/03/2024 15:00:00 | 3,20 | 9,10 |  | 1,50"}));
    // Column 3 is passed over because it has no value. The earlier measurement is under the first
    // level in all three columns and stays black; the later one is over it in all three and turns
    // brown.
    for (int c : {1, 2, 4}) {
        EXPECT_EQ(grade.celula(c, 10).cor, CorRelatorio::Preto) << c;
        EXPECT_EQ(grade.celula(c, 11).cor, CorRelatorio::Marrom) << c;
    }
    // The names of the levels show the colours themselves, brown for the first and red for the
    // second.
    EXPECT_EQ(grade.celula(0, 7).cor, CorRelatorio::Marrom);
    EXPECT_EQ(grade.celula(0, 8).cor, CorRelatorio::Vermelho);
    EXPECT_EQ(grade.caminhoLinha(11), "Planta\\M1\\M1.CFG9");
    EXPECT_TRUE(linhas.contains("E 1kHz 4k"));
    EXPECT_TRUE(linhas.contains("A 2kHz 8k"));
    // This kind counts each tab and not each machine: three tabs, one without alarm and two at
    // alarm 1. The shares are cut and not rounded, so two of three gives 66%.
    EXPECT_EQ(e.quantidadeMaquinas, 3);
    EXPECT_EQ(PercentuaisEstatistica(e), (QStringList{"33%", "66%", "0%", "0%"}));

    JsonDoc cfg;
    // The configuration is loaded again from disk because the run rewrites it. Afterwards the list
    // of files and the tabs' own dates and names must be absent, and the document has its path
    // relative to the base.
    ASSERT_TRUE(cfg.load(arvore.caminho("Planta/M1/M1.CFG9")));
    EXPECT_FALSE(cfg.contains("Arquivos"));
    EXPECT_EQ(cfg.string("NomeConfig"), "Planta\\M1\\M1.CFG9");
    EXPECT_FALSE(cfg.contains("Canais[0].Abas[0].Data"));
    EXPECT_FALSE(cfg.contains("Canais[0].Abas[0].NomeConfig"));
    EXPECT_FALSE(cfg.contains("Canais[1].Abas[0].NomeConfig"));
    EXPECT_EQ(cfg.integer("Canais[0].Abas[0].Norma"), 2);
    EXPECT_EQ(cfg.integer("Canais[0].Abas[1].FreqMax"), 6);
}

// A trend document reports the same lines whatever its encoding and however its dates and
// texts are written; a damaged one, or one whose "Data" is no list, is left uncounted.
TEST_F(Relatorio, TendenciaEmQualquerFormaDaAsMesmasLinhas)
{
    const QString v = "Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9";
    const QByteArray original = arvore.le(v);
    // Gives the tidied lines of one run of the given kind, with a new grid each time so that no
    // run sees the rows of another. The count of documents is handed back only when asked for.
    const auto linhas = [&](int tipo, int* lidos = nullptr) {
        GradeRelatorio grade;
        const EstadoRelatorio e = roda(grade, opcoes(tipo));
        grade.arrumaLinhasEmBranco();
        if (lidos)
            *lidos = e.arquivosLidos;
        QStringList l;
        for (int i = 0; i < grade.linhas(); ++i)
            l << grade.textoLinha(i);
        return l;
    };
    // The expected lines come from the untouched document, so they have to be taken before the
    // loop starts to overwrite it.
    const QStringList padrao1 = linhas(0), padrao3 = linhas(2);
    // Without this check the comparisons below would also pass if the original gave no lines for
    // this trend.
    ASSERT_TRUE(padrao3.contains("P1 | 3,20 | mm/s | 2,80(RMS); 8,00(Pico); 1,00(1X) |  | 29,75 | 91%"));
    const QString texto = QString::fromUtf8(original);
    QByteArray datas = original;
    // 45360,5 is 9 March 2024 at noon and 45362,625 is 11 March at 15:00. The second text also has
    // spaces around it and no seconds.
    datas.replace("\"45360,5\"", "\"09/03/2024 12:00:00\"").replace("\"45362,625\"", "\" 11/03/2024 15:00 \"");
    QByteArray escapes = original;
    // The escapes stand for the letter i and the comma, so the decoded texts equal the original
    // ones.
    escapes.replace("\"Pico\"", "\"P\\u0069co\"").replace("\"3,20\"", "\"3\\u002c20\"");
    // In the Latin-1 case the single byte E9 is not valid UTF-8, which forces the other reading.
    // The last two cases fail in different ways: one is not complete JSON, the other is valid but
    // has an object where the rows should be.
    const struct {
        const char* nome;
        QByteArray bytes;
        bool lido;
    } casos[] = {
        {"UTF-16LE", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2), true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + original, true},
        {"Latin-1", QByteArray(original).replace("\"NomeConfig\":\"\"", "\"NomeConfig\":\"\xE9\""), true},
        {"date texts", datas, true},
        {"escapes", escapes, true},
        {"indented", JsonDoc(Json::parse(original.toStdString())).toBytes(), true},
        {"cut short", original.left(original.size() - 2), false},
        {"Data no list", R"({"Data":{"0":["45362,625",true,"1","1","3,20"]}})", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        arvore.escreve(v, c.bytes);
        int lidos = 0;
        const QStringList l3 = linhas(2, &lidos);
        if (c.lido) {
            EXPECT_EQ(l3, padrao3);
            EXPECT_EQ(linhas(0), padrao1);
            EXPECT_EQ(lidos, 3);
        } else {
            // The other two trends are still read. The damaged one is the only one in mm/s, so
            // that unit must not appear at all.
            EXPECT_EQ(lidos, 2);
            EXPECT_FALSE(l3.join('\n').contains("mm/s"));
        }
    }
}

// Kind 0's dates follow the user's formats from one run to the next.
TEST_F(Relatorio, Padrao1DatasSeguemOFormatoDeCadaExecucao)
{
    // The third run repeats the formats of the first. A format kept from an earlier run would show
    // up in the second or the third.
    for (const auto& [data, hora, esperado] :
         {std::tuple{"dd/MM/yyyy", "HH:mm:ss", "11/03/2024 15:00:00 | 3,20"}, std::tuple{"yyyy-MM-dd", "HH.mm", "2024-03-11 15.00 | 3,20"},
          std::tuple{"dd/MM/yyyy", "HH:mm:ss", "11/03/2024 15:00:00 | 3,20"}}) {
        // The scope ends with each turn of the loop, so one format is gone before the next is set.
        FormatSettingsScope f(QLatin1Char(','), QString::fromLatin1(data), QString::fromLatin1(hora));
        GradeRelatorio grade;
        roda(grade, opcoes(0));
        QStringList linhas;
        for (int i = 0; i < grade.linhas(); ++i)
            linhas << grade.textoLinha(i);
        EXPECT_TRUE(linhas.join('\n').contains(QString::fromLatin1(esperado))) << data;
    }
}

TEST(GradeRelatorio, ArrumacaoDeixaUmaLinhaEmBrancoEntreBlocos)
{
    GradeRelatorio grade;
    // One blank too many lies between T and X and two between X and Y, which makes three removals.
    // The two blanks after Y stay, as no block follows them.
    const QStringList coluna0{"T", "", "", "X", "", "", "", "Y", "", ""};
    grade.limpa(3, int(coluna0.size()));
    for (int i = 0; i < coluna0.size(); ++i)
        grade.escreve(0, i, coluna0[i]);
    int remocoes = 0;
    // The callback runs once for each row removed.
    grade.arrumaLinhasEmBranco([&] { ++remocoes; });
    QStringList depois;
    for (int i = 0; i < grade.linhas(); ++i)
        depois << grade.texto(0, i);
    EXPECT_EQ(depois, (QStringList{"T", "", "X", "", "Y", "", ""}));
    EXPECT_EQ(remocoes, 3);
}

TEST_F(Relatorio, PeriodoInvertidoEListaDeRotas)
{
    GradeRelatorio grade;
    grade.limpa(3, 2);
    grade.escreve(0, 1, "anterior");
    OpcoesRelatorio o = opcoes(2);
    // The end is moved to one hour before the start, as 1.0 / 24 is an hour in date numbers.
    o.fim = o.inicio - 1.0 / 24;
    {
        ConstrutorRelatorio r(arvore.base, o, grade);
        QString erro;
        EXPECT_FALSE(r.iniciaExecucao(&erro));
        EXPECT_EQ(erro, "Defina o periodo para o relatório");
        // The refusal comes before the target is cleared, so the rows of the earlier report are
        // still there.
        EXPECT_EQ(grade.texto(0, 1), "anterior");
    }

    // A route line leaving the base is skipped: nothing outside is rewritten.
    const QString fora = arvore.tmp.path() + "/x/x.CFG9";
    // The outside folder holds a valid machine configuration, so a run that went there would find
    // something to read and rewrite.
    escreveArquivo(fora, ConfigM1);
    const auto antes = arvore.fotografia();
    ConstrutorRelatorio r(arvore.base, opcoes(2), grade);
    ASSERT_TRUE(r.iniciaExecucao());
    r.PreencheLista({});
    EXPECT_EQ(r.estado().arquivosLidos, 0);
    EXPECT_EQ(r.estado().linhasReportadas, 0);
    // Two lines climb out of the base, one with backslashes and one with slashes; the others are
    // empty and a folder that does not exist. None may count a document.
    r.PreencheLista({"..\\x\\", "../x/", "", "Nada\\"});
    // A folder given directly is held to the same limit as a route line.
    r.PreencheItem(arvore.tmp.path() + "/x");
    EXPECT_EQ(r.estado().arquivosLidos, 0);
    EXPECT_EQ(leArquivo(fora), ConfigM1);
    EXPECT_EQ(arvore.fotografia(), antes);
    // A channel whose name would leave its machine folder is passed over.
    QByteArray config = ConfigM1;
    // The added channel leads back to the real folder of P1. If it were followed, the trend in
    // mm/s would be read twice and the count would be four instead of three.
    config.replace(R"("Canais":[)", R"("Canais":[{"Nome":"..\\M1\\P1","Abas":[{"Norma":2,"FreqMax":4,"NroPontos":1}]},)");
    arvore.escreve("Planta/M1/M1.CFG9", config);
    r.PreencheLista({"Planta\\M1\\"});
    EXPECT_EQ(r.estado().arquivosLidos, 3);
}

TEST_F(Relatorio, CancelarParaOPasseioEAPlanilhaGuardaOQueFoiEscrito)
{
    arvore.escreve("Planta/M2/M2.CFG9", R"({"Canais":[{"Nome":"Q1","Abas":[{"Norma":2,"FreqMax":4,"NroPontos":1}]}]})");
    // The second machine gets a trend copied from M1, so it would have lines to report if the walk
    // reached it.
    arvore.escreve("Planta/M2/Q1/V 1kHz 4k/V 1kHz 4k.HST9", leArquivo(arvore.caminho("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9")));
    for (bool planilha : {false, true}) {
        SCOPED_TRACE(planilha);
        GradeRelatorio grade;
        auto xlsx = criaDestinoXlsx(abridor());
        // The cast gives both branches the same type, so the reference binds to the chosen target
        // itself.
        RelatorioDestino& destino = planilha ? *xlsx : static_cast<RelatorioDestino&>(grade);
        ConstrutorRelatorio r(arvore.base, opcoes(2), destino);
        bool cancelado = false;
        r.continua = [&] { return !cancelado; };
        r.processaEventos = [&] { cancelado = true; };  // the click arrives after M1's configuration
        ASSERT_TRUE(r.iniciaExecucao());
        r.PreencheItem(arvore.base);
        EXPECT_TRUE(r.interrompido());
        // Only M1 was counted; the walk ended before M2.
        EXPECT_EQ(r.estado().quantidadeMaquinas, 1);
        // Resetting clears the counts, and with no machines at all the shares are 0% each.
        r.reiniciaEstado();
        EXPECT_EQ(r.estado().arquivosLidos, 0);
        EXPECT_EQ(PercentuaisEstatistica(r.estado()), (QStringList{"0%", "0%", "0%", "0%"}));
        if (!planilha) {
            EXPECT_EQ(grade.textoLinha(1), "");
            EXPECT_EQ(grade.textoLinha(2), "");
            // In the grid as the run left it, two blank rows follow the title, so "Planta" is at
            // row 3 and not at row 2.
            EXPECT_EQ(grade.textoLinha(3), "Planta") << "not tidied";
            EXPECT_EQ(grade.texto(0, 9), "P2");
            // The row of P2 is the last one: nothing of M2 was begun.
            EXPECT_EQ(grade.linhas(), 10);
        } else {
            // A cancelled report can still be finished, and its workbook holds the rows of M1 in
            // the same places as a full run.
            const PastaTrabalho p = leDestino(*xlsx);
            EXPECT_EQ(celula(p, 3, 1), "Planta");
            EXPECT_EQ(celula(p, 9, 1), "P2");
            for (const CelulaPlanilha& c : p.folha(0).celulas)
                EXPECT_NE(c.texto, "M2");
        }
    }
}

TEST_F(Relatorio, AbridorQueFalhaDizOCaminho)
{
    // Both spreadsheet targets are run with an opener that answers false; they differ only in the
    // program their message names.
    abridorFalha = true;
    for (auto& [destino, mensagem] : {std::pair{criaDestinoXlsx(abridor()), "Verifique se o Excel está instalado"},
                                      std::pair{criaDestinoOds(abridor()), "Verifique se o OpenOffice Calc está instalado"}}) {
        roda(*destino, opcoes(2));
        QString erro;
        // Finishing fails because of the opener alone: the file has been written, and the message
        // gives its path so that the user can still find it.
        EXPECT_FALSE(destino->conclui(&erro));
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(mensagem))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(destino->caminho()));
        EXPECT_TRUE(QFileInfo(destino->caminho()).isFile());
    }
}

} // namespace
