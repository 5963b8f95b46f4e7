// The trend of a set-up rebuilt from its measurement files ("Refaz Tabela a partir dos
// Arquivos") and recomputed with the current bands ("Atualiza Tendencia"), with the principal
// frequencies written back into the files, the automatic-band history (".HSTABA") and the
// waveform and spectrum exports ("_T.csv", "_F.csv").
#include "frame/RefazTendencia.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "frame/FrameSinal.h"
#include "frame/IArquivos.h"
#include "frame/IPrincipal.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace koru {

namespace {

// Two passes rebuild a trend. RefazHistorico reads the stored values of each measurement file into
// a new trend document and into the trend and Bode tables, and BtnRefazTendenciaClick then opens
// the file of each row again, recomputes the row and asks for the document to be rewritten.
// BtnRefazClick runs them in that order after the history has been cleared, while the second pass
// can also run alone on the rows already shown. Both passes handle window events while they work,
// so they share m_refazendo, which turns away a second start until the running pass ends.
const QString SGeral = QStringLiteral("Geral");
const QString ExtensaoMedida = QStringLiteral(".KORU8");

QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// Keeps the window answering during a long pass: its events are handled every 50 ms.
class Bombeia {
public:
    Bombeia() { m_relogio.start(); }
    void operator()()
    {
        // Without an application object there are no events to handle, so the call does nothing.
        // The clock restarts after the events are handled, so the time they take does not count
        // towards the next 50 ms.
        if (m_relogio.elapsed() < 50 || !QCoreApplication::instance())
            return;
        QCoreApplication::processEvents();
        m_relogio.restart();
    }

private:
    QElapsedTimer m_relogio;
};

// A number of a measurement file's [Geral], formatted with the user's decimals; 0 when the key
// is missing or holds no number.
QString valorGeral(const IniFile& ini, const QString& chave)
{
    double v = 0;
    return FormataValor(LeReal(ini.ReadString(SGeral, chave, QStringLiteral("0")), v) ? float(v) : 0.0f);
}

// The date of a measurement file's "Data": a day number, or a date-time text; false when it
// is neither.
bool dataDaMedida(const IniFile& ini, double& data)
{
    const QString texto = ini.ReadString(SGeral, QStringLiteral("Data"));
    // A plain number is tried first. The emptiness test keeps a missing or blank "Data" from
    // counting as a day number, whatever LeReal makes of it.
    if (LeReal(texto, data) && !texto.trimmed().isEmpty())
        return true;
    // The date-time text is parsed from a trimmed copy whose decimal separator has been adjusted
    // first.
    QString t = texto.trimmed();
    AjustaSeparadorDecimal(t);
    return TryStrToDateTime(t, data);
}

} // namespace

double DataCriacaoDoArquivo(const QString& nome)
{
    const QFileInfo info(nome);
    if (!info.exists())
        return 0;
    // Some file systems report no creation time, which Qt gives as an invalid date; the last
    // modification then stands in for it.
    QDateTime t = info.birthTime();
    if (!t.isValid())
        t = info.lastModified();
    return t.isValid() ? dataHoraParaNumero(t.toLocalTime()) : 0;
}

QString RenomeiaMedida(const QString& nome, double data)
{
    const QFileInfo info(nome);
    const QString novo = info.dir().filePath(NomeArquivoDaData(data) + ExtensaoMedida);
    // A file that already bears the name of the date needs no rename. The flag also stops the
    // failure path below from undoing a rename that never took place.
    const bool mesmo = novo == info.filePath();
    // QFile::rename never replaces an existing file.
    if (!mesmo && !QFile::rename(nome, novo))
        return QString();
    // The file is loaded under its new name, so "Data" changes after the rename has succeeded. If
    // loading or saving fails, the old name is put back, so that name and date do not drift apart.
    IniFile ini;
    bool ok = ini.load(novo);
    if (ok) {
        ini.WriteString(SGeral, QStringLiteral("Data"), FloatToStr(data));
        ok = ini.save();
    }
    if (!ok) {
        if (!mesmo)
            QFile::rename(novo, nome);
        return QString();
    }
    return novo;
}

QByteArray TextoCSV(const std::vector<QStringList>& colunas)
{
    QByteArray texto;
    // The first column sets the number of lines. A shorter column gives empty fields and a longer
    // one is cut: {a, b} and {1, 2, 3} give "a;1", "b;2", while {a, b} and {1} give "a;1", "b;".
    const qsizetype linhas = colunas.empty() ? 0 : colunas.front().size();
    for (qsizetype i = 0; i < linhas; ++i) {
        for (size_t j = 0; j < colunas.size(); ++j) {
            if (j > 0)
                texto += ';';
            texto += colunas[j].value(i).toLatin1();
        }
        texto += '\r';
    }
    return texto;
}

bool TFrameSinal::BtnRefazClick()
{
    GaranteHistorico();
    // The button's state is tested as well as m_refazendo, because the button stays disabled from
    // here to the end of both passes, while m_refazendo is cleared between them.
    if (m_refazendo || !BtnRefaz.Enabled || !ConfirmaDescarte())
        return false;
    BtnRefaz.Enabled = false;
    ContaArquivo = 0;
    // The rebuild starts only once the trend document is backed up (or needs no backup).
    bool ok = BtnLimpaHistoricoClick() && RefazHistorico();
    if (ok) {
        // RefazHistorico has released m_refazendo by now; otherwise this call would refuse to
        // start. Its result becomes the result of the whole rebuild, so a trend that was
        // recomputed but not saved gives false.
        ok = BtnRefazTendenciaClick();
        TabTendencia.Row = LinhaDadosTendencia;
    }
    BtnRefaz.Enabled = true;
    return ok;
}

bool TFrameSinal::RefazHistorico()
{
    GaranteHistorico();
    if (m_refazendo || NomeHistorico.isEmpty() || DiretorioDeDados.isEmpty())
        return false;
    m_refazendo = true;
    // Clears the flag on every way out, including the early returns after a failed save, so a
    // later rebuild is not blocked.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_refazendo};

    // The new document: the configuration and the band set, saved at once.
    JsonDoc doc;
    // The configuration's path is kept relative to the base folder.
    doc.put(QStringLiteral("NomeConfig"), jsonTexto(caminhoRelativo(m_principal->DiretorioBase(), m_principal->NomeConfig())));
    PoeBandas(doc, Alarme);
    doc.put(QStringLiteral("Data"), Json::array());
    doc.put(QStringLiteral("Bode"), Json::array());
    QString erro;
    // Saving the empty document before the tables are touched means that a folder or file that
    // cannot be written leaves the rows on screen as they were.
    if (!QDir().mkpath(DiretorioDeDados) || !doc.save(NomeHistorico, &erro)) {
        AvisoFalhaGravacao(NomeHistorico, erro);
        return false;
    }
    // Shrinking to the header rows drops the old data, and growing by one leaves a single blank
    // row at the bottom. Measurements are inserted above it, which is why the loop in
    // BtnRefazTendenciaClick stops before the last row.
    TabTendencia.SetRowCount(LinhaDadosTendencia);
    TabTendencia.SetRowCount(LinhaDadosTendencia + 1);
    TabBode.SetRowCount(LinhaDadosBode);
    TabBode.SetRowCount(LinhaDadosBode + 1);

    // The measurement files, listed once before any of them is renamed, by name.
    const QFileInfoList arquivos =
        QDir(DiretorioDeDados)
            .entryInfoList({QStringLiteral("*") + ExtensaoMedida}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    // These are references into the document, so the rows added in the loop are written by the
    // second save without being put back.
    Json& dados = doc.root()["Data"];
    Json& bode = doc.root()["Bode"];
    QStringList harmonicas;
    // The same harmonic values, taken from the measurement now in memory, fill every Bode row at
    // first. BtnRefazTendenciaClick replaces them row by row with those computed from each file.
    for (float h : Dados.Bode)
        harmonicas << FormataValor(h);
    Bombeia bombeia;
    int progresso = 0;
    for (const QFileInfo& info : arquivos) {
        // The bar runs from 1 to 99, goes back to 0 and starts again, so it shows activity and not
        // the share of files done. The count of files goes to the status pane.
        progresso = progresso >= 99 ? 0 : progresso + 1;
        m_principal->ProgressoSinal(progresso, 100);
        ++ContaArquivo;
        m_principal->SetStatusPaneWDT(QString::number(ContaArquivo));

        IniFile ini;
        double data = 0;
        // A file that cannot be read or has no usable date gets no row, though ContaArquivo has
        // already counted it.
        if (!ini.load(info.filePath()) || !dataDaMedida(ini, data))
            continue;
        const QString rpm = valorGeral(ini, QStringLiteral("RPM")), pico = valorGeral(ini, QStringLiteral("Pico")),
                      temperatura = valorGeral(ini, QStringLiteral("Temperatura")),
                      rms = valorGeral(ini, QStringLiteral("RMS"));
        if (data < DataMinima) {
            // The date the file system keeps; a file that cannot take it is left out.
            const double nova = DataCriacaoArquivo ? DataCriacaoArquivo(info.filePath())
                                                   : DataCriacaoDoArquivo(info.filePath());
            // Written as a negated comparison, the test also refuses a date that is not a number.
            // The file must be renamed before its row is added, because the second pass finds it
            // by the name made from the row's date.
            if (!(nova >= DataMinima) || RenomeiaMedida(info.filePath(), nova).isEmpty())
                continue;
            data = nova;
        }
        const Json dataTexto = jsonTexto(FloatToStr(data));
        // A document row holds the date, a true mark, speed, temperature, RMS and peak, then an
        // empty text for each band from index 2, which makes NumeroBandas + 4 entries.
        Json linha = Json::array({dataTexto, true, jsonTexto(rpm), jsonTexto(temperatura), jsonTexto(rms), jsonTexto(pico)});
        for (int j = 2; j < NumeroBandas; ++j)
            linha.push_back("");
        // The document grows at its end while the tables grow at the top: files A, B, C are stored
        // as A, B, C and shown as C, B, A.
        dados.push_back(std::move(linha));
        Json linhaBode = Json::array({dataTexto, jsonTexto(rpm)});
        for (const QString& h : harmonicas)
            linhaBode.push_back(jsonTexto(h));
        bode.push_back(std::move(linhaBode));

        // Newest first in the tables: every file goes on top.
        const int r = LinhaDadosTendencia, rb = LinhaDadosBode;
        TabTendencia.InsereLinha(r);
        TabBode.InsereLinha(rb);
        const QString texto = TextoDataTendencia(data);
        TabTendencia.SetCells(0, r, texto);
        TabTendencia.SetData(r, data);
        TabTendencia.SetMarcado(1, r, true);
        TabTendencia.SetCells(2, r, rpm);
        TabTendencia.SetCells(3, r, temperatura);
        TabTendencia.SetCells(4, r, rms);
        TabTendencia.SetCells(5, r, pico);
        // RMS and peak are bands 0 and 1, so they are also kept as the row's stored values, which
        // outlive changes to the visible cells.
        TabTendencia.SetGuardado(r, 0, rms);
        TabTendencia.SetGuardado(r, 1, pico);
        TabTendencia.SetGuardado(r, NumeroBandas - 1, QString());
        TabBode.SetCells(0, rb, texto);
        TabBode.SetData(rb, data);
        TabBode.SetCells(2, rb, rpm);
        for (int h = 0; h < harmonicas.size(); ++h)
            TabBode.SetCells(3 + h, rb, harmonicas[h]);
        bombeia();
    }
    if (!doc.save(NomeHistorico, &erro)) {
        AvisoFalhaGravacao(NomeHistorico, erro);
        return false;
    }
    PosicionaBarrasTendencia(LinhaDadosTendencia);
    // The set-up stays open to changes when the folder yielded no measurement at all.
    SetupHabilitado = LinhasDadosTendencia() == 0;
    TabelaDesatualizada = false;
    m_anexoPendente = false;
    return true;
}

// Looks for the file named after x in the trend document's folder and redates it by its last
// modification. It returns the new date, or x unchanged when there is no such file or the renaming
// fails, so the caller can store the result either way.
double TFrameSinal::RenomeiaPorData(double x)
{
    if (NomeHistorico.isEmpty())
        return x;
    const QString nome = QFileInfo(NomeHistorico).dir().filePath(NomeArquivoDaData(x) + ExtensaoMedida);
    const QFileInfo info(nome);
    if (!info.isFile())
        return x;
    const double t = dataHoraParaNumero(info.lastModified().toLocalTime());
    return RenomeiaMedida(nome, t).isEmpty() ? x : t;
}

bool TFrameSinal::BtnRefazTendenciaClick()
{
    GaranteHistorico();
    if (m_refazendo || !ConfirmaDescarte())
        return false;
    m_refazendo = true;
    BtnRefazTendencia.Enabled = false;
    // Frees the flag and the button together when the method ends, after the save and the
    // reopening of the newest measurement.
    struct Fim {
        TFrameSinal& f;
        ~Fim()
        {
            f.m_refazendo = false;
            f.BtnRefazTendencia.Enabled = true;
        }
    } fim{*this};
    TGrade& t = TabTendencia;

    // The header of the band columns.
    for (int j = 0; j < NumeroBandas; ++j) {
        const size_t k = size_t(j);
        // Band j sits in column j + 4, so band 2 is in column 6. Bands 0 and 1 are shown whatever
        // Alarme.Ativo says and have no frequency limits; the others show their limits in the unit
        // of the current axis.
        const int c = j + 4;
        const bool mostra = j < 2 || Alarme.Ativo[k];
        const QString nome = mostra ? NomeBandaMostrado(j) : QString();
        t.SetCells(c, 3, nome);
        t.SetCells(c, 10, nome);
        if (j < 2)
            continue;
        t.SetCells(c, 7, mostra ? FormataValor(Get_EixoX(isCPM, Alarme.FreqInf[k])) : QString());
        t.SetCells(c, 8, mostra ? FormataValor(Get_EixoX(isCPM, Alarme.FreqSup[k])) : QString());
    }

    // The automatic-band history.
    JsonDoc aba;
    {
        Json ala1 = Json::array(), ala2 = Json::array();
        // A negative band count is taken as 0, and a count above the size of Ala_CPB is cut to it,
        // so the loop stays inside the vector.
        const size_t n = std::min(size_t(std::max(NrBandas_CPB, 0)), Ala_CPB.size());
        for (size_t k = 0; k < n; ++k) {
            ala1.push_back(jsonTexto(FormataValor(Ala_CPB[k].Ala1)));
            ala2.push_back(jsonTexto(FormataValor(Ala_CPB[k].Ala2)));
        }
        aba.put(QStringLiteral("Ala1"), Json::array({std::move(ala1)}));
        aba.put(QStringLiteral("Ala2"), Json::array({std::move(ala2)}));
        aba.put(QStringLiteral("Data"), Json::array());
    }
    const int n = LinhasDadosTendencia();
    m_principal->ProgressoSinal(0, n);

    // The exports: the set-up folder's place below the base data folder, below the CSV folder.
    const bool csvT = Gera_CSV_T, csvF = Gera_CSV_F;
    QString arquivoT, arquivoF;
    TColunasCSV* colunas = m_principal->ColunasCSV();
    if ((csvT || csvF) && colunas) {
        const QString baseCSV = m_arquivos ? m_arquivos->DirectoryEditBase_CSV().trimmed() : QString();
        // A data folder with no relative path below the base folder has no place in the CSV tree,
        // so the exports are dropped with a message and the recomputation goes on.
        QString relativo = caminhoRelativo(m_principal->DiretorioBase(), DiretorioDeDados);
        relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString caminho = baseCSV.isEmpty() || relativo.isEmpty() ? QString() : QDir(baseCSV).filePath(relativo);
        if (caminho.isEmpty() || !QDir().mkpath(QFileInfo(caminho).path())) {
            My_Message(tr_("Os arquivos CSV não foram gerados: a pasta da medida não está no diretório de dados, ou a pasta dos arquivos CSV não pôde ser criada")
                       + QLatin1Char('\n') + nativo(DiretorioDeDados));
            Gera_CSV_T = Gera_CSV_F = false;
        } else {
            arquivoT = caminho + QStringLiteral("_T.csv");
            arquivoF = caminho + QStringLiteral("_F.csv");
            *colunas = TColunasCSV{};
            // Each list starts with one empty column, the one whose length later decides how many
            // lines TextoCSV writes.
            colunas->Str_CSV_Tempo.resize(1);
            colunas->Str_CSV_Espec.resize(1);
        }
    } else {
        Gera_CSV_T = Gera_CSV_F = false;
    }

    // Every row from the newest, opened again with the current bands.
    Bombeia bombeia;
    QStringList naoGravados;
    Json& historicoABA = aba.root()["Data"];
    for (int r = LinhaDadosTendencia; r < t.RowCount() - 1; ++r) {
        double d = Get_Data_Tend(r);
        // A row with the same date as the row above would lead to the same file, so it is passed
        // over and its measurement is not processed twice.
        if (d == Get_Data_Tend(r - 1))
            continue;
        if (d < DataMinima) {
            d = RenomeiaPorData(d);
            const QString texto = TextoDataTendencia(d);
            // The two tables hold the same measurements in the same order but start at different
            // rows; this shift finds the matching Bode row.
            const int rb = r - (LinhaDadosTendencia - LinhaDadosBode);
            t.SetCells(0, r, texto);
            t.SetData(r, d);
            TabBode.SetCells(0, rb, texto);
            TabBode.SetData(rb, d);
        }
        // The values the document keeps, from the cells where the row has none of its own.
        if (!t.TemGuardados(r))
            for (int j = 0; j < NumeroBandas; ++j)
                t.SetGuardado(r, j, t.Cells(j + 4, r));
        // The name is joined without a separator, so DiretorioDeDados has to end with one.
        NomeArquivoSinal = DiretorioDeDados + NomeArquivoDaData(d) + ExtensaoMedida;
        if (QFileInfo(NomeArquivoSinal).isFile()) {
            const int ordinal = r - LinhaDadosTendencia + 1;
            m_principal->ProgressoSinal(ordinal, n);
            NomeArquivoSinalOld.clear();
            // Everything below reads what this opening leaves in the frame: GridPrincFreq, Val_CPB
            // and Dados. It must stay ahead of those reads.
            AbreArquivo();
            m_principal->SetStatusPaneWDT(QString::number(ordinal));

            // The principal frequencies into the measurement file.
            IniFile ini;
            bool gravou = ini.load(NomeArquivoSinal);
            if (gravou) {
                const QString s = QStringLiteral("Freq_Pri");
                // The section is erased first because the new list may be shorter: going from 10
                // frequencies to 6 would otherwise leave the old FP7 to FP10 behind.
                ini.EraseSection(s);
                ini.WriteString(s, QStringLiteral("UF"), GridPrincFreq.TituloFreq);
                for (int e = 1; e <= GridPrincFreq.Freq.size(); ++e) {
                    ini.WriteString(s, QStringLiteral("FP") + QString::number(e), GridPrincFreq.Freq.value(e - 1));
                    ini.WriteString(s, QStringLiteral("AP") + QString::number(e), GridPrincFreq.Amp.value(e - 1));
                }
                gravou = ini.save();
            }
            // Failures are gathered and reported in one message after the loop, so a read-only
            // file does not stop the pass.
            if (!gravou)
                naoGravados << nativo(NomeArquivoSinal);

            Json linhaABA = Json::array({jsonTexto(FloatToStr(Dados.DataHora))});
            const size_t nCPB = std::min(size_t(std::max(NrBandas_CPB, 0)), Val_CPB.size());
            for (size_t k = 0; k < nCPB; ++k)
                linhaABA.push_back(jsonTexto(FormataValor(Val_CPB[k])));
            historicoABA.push_back(std::move(linhaABA));

            // Recomputed from its file, the row is whole again.
            const int rb = r - (LinhaDadosTendencia - LinhaDadosBode);
            t.SetElementos(r, -1);
            TabBode.SetElementos(rb, -1);
            TabBode.SetCells(0, rb, TextoDataTendencia(d));
            TabBode.SetData(rb, d);
            TabBode.SetCells(1, rb, QString());
            TabBode.SetCells(2, rb, FormataValor(Dados.RPM));
            for (int h = 0; h < NumeroBode; ++h)
                TabBode.SetCells(3 + h, rb, FormataValor(Dados.Bode[size_t(h)]));
            bombeia();

            // A temperature or speed of 0 empties its cell, whereas a band value of 0 further down
            // leaves the cell and the stored value as they were.
            t.SetCells(3, r, Dados.Temperatura > 0 ? FormataValor(Dados.Temperatura) : QString());
            t.SetCells(2, r, Dados.RPM > 0 ? FormataValor(Dados.RPM) : QString());
            for (int j = 0; j < NumeroBandas; ++j) {
                const float v = Dados.Bandas[size_t(j)];
                if (v > 0) {
                    t.SetCells(j + 4, r, FormataValor(v));
                    t.SetGuardado(r, j, FormataValor(v));
                }
            }
        }
        // A band that is off shows no value (the row keeps it for the document), and the
        // alarm icons follow the levels.
        for (int j = 0; j < NumeroBandas; ++j) {
            const size_t k = size_t(j);
            const int c = j + 4;
            if (j >= 2 && !Alarme.Ativo[k]) {
                t.SetCells(c, r, QString());
                t.SetIcone(c, r, -1);
            }
            // Levels are compared strictly. With levels 4.5 and 7.1, a value of 4.5 gets no icon,
            // 5.0 and 7.1 get IconeNivel1, and 7.2 gets IconeNivel2. A level or value of 0 leaves
            // the icon alone.
            const float v = float(t.Numero(c, r));
            if (Alarme.Nivel1[k] != 0 && Alarme.Nivel2[k] != 0 && v != 0)
                t.SetIcone(c, r, v > Alarme.Nivel2[k] ? IconeNivel2 : v > Alarme.Nivel1[k] ? IconeNivel1 : -1);
        }
    }
    Gera_CSV_T = csvT;
    Gera_CSV_F = csvF;

    // The list pointer is null when there are no columns, but the file name is then empty too, so
    // the test below stops before it is dereferenced.
    for (const auto& [ativo, nome, lista] : {std::tuple{csvT, arquivoT, colunas ? &colunas->Str_CSV_Tempo : nullptr},
                                             std::tuple{csvF, arquivoF, colunas ? &colunas->Str_CSV_Espec : nullptr}}) {
        QString erro;
        if (ativo && !nome.isEmpty() && !salvaAtomico(nome, TextoCSV(*lista), &erro))
            AvisoFalhaGravacao(nome, erro);
    }
    if (!naoGravados.isEmpty())
        My_Message(tr_("As frequências principais não puderam ser gravadas em") + QLatin1Char('\n')
                   + naoGravados.join(QLatin1Char('\n')));
    QString erro;
    // An empty name means no band history is written. The folder is created first, since the save
    // needs it.
    if (!NomeHistoricoCPB.isEmpty()
        && (!QDir().mkpath(QFileInfo(NomeHistoricoCPB).path()) || !aba.save(NomeHistoricoCPB, &erro)))
        AvisoFalhaGravacao(NomeHistoricoCPB, erro);
    if (!(m_arquivos && m_arquivos->tlbtnRefazHist()))
        ComboBoxTendenciaChange();
    // The recomputed tables are in the document only when the rewrite says so.
    const bool gravou = BtnSalvaTendenciaClick();
    // The tables now differ from the document, so they are marked as out of date and the save
    // button is enabled for another try.
    if (!gravou) {
        TabelaDesatualizada = true;
        BtnSalvaTendencia.Enabled = true;
    }

    // The newest measurement shown again.
    const QString recente = t.RowCount() > LinhaDadosTendencia + 1
                                ? DiretorioDeDados + NomeArquivoDaData(Get_Data_Tend(LinhaDadosTendencia)) + ExtensaoMedida
                                : QString();
    if (!recente.isEmpty() && QFileInfo(recente).isFile()) {
        t.Row = LinhaDadosTendencia;
        NomeArquivoSinal = recente;
        NomeArquivoSinalOld.clear();
        AbreArquivo();
        // Shown again, it is already in its trend: "Salvar Todos" does not add it twice.
        Sinal_Lido = false;
        if (!m_principal->NomeConfig().isEmpty())
            m_principal->GeraJSON(m_principal->NomeConfig());
    } else {
        LimpaGraficos();
    }
    // The result tells whether the trend document was saved; failed exports or measurement files
    // are reported by message and do not change it.
    return gravou;
}

} // namespace koru
