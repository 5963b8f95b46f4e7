/*
 * Exchanges routes with a ZR310 collector as a folder of numbered INI files. Export writes one
 * point file per suitable channel plus an index with their count. Import and clearing share
 * percorrePontos, which checks the folder, loads the point files in number order and hands them to
 * a callback. Import appends the readings to the trend files under the base folder, skipping dates
 * already there, so it can be repeated; clearing resets the read flag and can delete the readings.
 * The last functions build and send the clock report.
 */
#include "routes/TrocaZR310.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "core/NomeSetup.h"
#include "device/TransporteHid.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "routes/DocumentoRota.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace koru {

namespace {

const QString Geral = QStringLiteral("Geral");
const QString Dir = QStringLiteral("Dir");
const QString ExtIndice = QStringLiteral(".RotaZR1");
const QString ExtPonto = QStringLiteral(".ZRRT1");
constexpr int NroPontos8k = 2;
constexpr int LeiturasPorLinha = 13;  // empty band values after RMS and peak

QString pastaRota(const QString& pastaColetor, const QString& nome)
{
    return QDir::cleanPath(pastaColetor) + QLatin1Char('/') + nome + QLatin1Char('/');
}

QString arquivoPonto(const QString& pasta, const QString& nome, int n)
{
    return pasta + nome + QLatin1Char('_') + QString::number(n) + ExtPonto;
}

// An empty callback counts as "go on", so progress is optional.
bool avanca(const ProgressoZR310& p, int feito, int total, const QString& item)
{
    return !p || p(feito, total, item);
}

// def is returned for an absent member; callers pass -1 where absence must not look like a real
// value.
qint64 inteiro(const Json* v, qint64 def)
{
    qint64 i = def;
    if (v)
        JsonDoc::asInteger(*v, &i);
    return i;
}

// The maximum-frequency index a kind must have on the ZR310; -1 for any.
int freqZR310(qint64 norma)
{
    switch (norma) {
    case 0: return 4;  // envelope, 1 kHz
    case 1: return 6;  // acceleration, 5 kHz
    case 2: return 5;  // velocity, 2 kHz
    default: return -1;
    }
}

// The last tab alone decides for the whole channel. A kind without a required frequency, including
// a missing "Norma", passes on its number of points.
bool canalZR310(const Json& abas)
{
    if (!abas.is_array() || abas.empty())
        return false;
    const Json& ultima = abas.back();
    if (inteiro(membro(ultima, "NroPontos"), -1) != NroPontos8k)
        return false;
    const int f = freqZR310(inteiro(membro(ultima, "Norma"), -1));
    return f < 0 || inteiro(membro(ultima, "FreqMax"), -1) == f;
}

// Band k's flag and levels of a tab.
bool bandaAtiva(const Json& aba, size_t k)
{
    const Json* ativo = membro(membro(aba, "Bandas"), "Ativo");
    bool b = false;
    return ativo && ativo->is_array() && k < ativo->size() && JsonDoc::asBoolean((*ativo)[k], &b) && b;
}

// A level that is missing or does not convert leaves its key out instead of writing 0, which would
// read as a real limit.
void escreveNivel(IniFile& ini, const QString& secao, const QString& chave, const Json& aba, const char* nivel, size_t k)
{
    const Json* n = membro(membro(aba, "Bandas"), nivel);
    QString t;
    qint64 d = 0;
    if (n && n->is_array() && k < n->size() && JsonDoc::asText((*n)[k], &t) && NivelParaColetor(t, &d))
        ini.WriteInteger(secao, chave, d);
}

// The number of point files of a route folder.
int contaPontos(const QString& pasta)
{
    const QStringList l = QDir(pasta).entryList({QLatin1Char('*') + ExtPonto}, QDir::Files);
    return int(l.size());
}

// A reading's number: "." or "," as the system's separator.
bool numeroLeitura(QString t, double* v)
{
    t = t.trimmed();
    if (t.isEmpty())
        return false;
    AjustaSeparadorDecimal(t);
    return LeReal(t, *v) && std::isfinite(*v);
}

QString textoLeitura(QString t)
{
    t = t.trimmed();
    AjustaSeparadorDecimal(t);
    return t;
}

} // namespace

// Levels travel as whole tenths. The product is rounded in float, with halves going to the even
// number under the default rounding mode: 2.25 gives 22.5 and then 22, which NivelDeColetor turns
// back into 2.2. The 1e12 limit keeps the tenths well inside qint64, and on failure decimos is not
// written.
bool NivelParaColetor(const QString& nivel, qint64* decimos)
{
    double v = 0;
    if (!LeReal(nivel, v) || !std::isfinite(v) || std::fabs(v) > 1e12)
        return false;
    const float dez = float(v) * 10.0f;
    *decimos = qint64(std::nearbyint(dez));
    return true;
}

double NivelDeColetor(qint64 decimos) { return double(decimos) / 10.0; }

// An empty result marks a kind the ZR310 exchange does not handle; importaSecao uses it to skip
// the section.
QString NomeSetupZR310(int norma)
{
    const int f = freqZR310(norma);
    return f < 0 ? QString() : NomeSetup(norma, f, NroPontos8k);
}

// ---- Export ---------------------------------------------------------------------------------

TResultadoZR310 ExportaRotaZR310(const QString& base, const QString& rota, const QString& pastaColetor,
                                 const ProgressoZR310& progresso)
{
    TResultadoZR310 r;
    std::vector<TPontoRota> pontos;
    if (!LeRota(rota, &pontos, &r.erro))
        return r;
    const QString nome = QFileInfo(rota).completeBaseName();
    // The route's base name becomes both a folder and a file prefix on the collector, so it has to
    // pass nomeSeguro before a path is built from it.
    if (!nomeSeguro(nome) || pastaColetor.trimmed().isEmpty() || !QFileInfo(pastaColetor).isDir()) {
        r.erro = QDir::toNativeSeparators(pastaColetor.trimmed().isEmpty() ? rota : pastaColetor);
        return r;
    }
    const QString pasta = pastaRota(pastaColetor, nome);
    if (!QDir().mkpath(pasta)) {
        r.erro = QDir::toNativeSeparators(pasta);
        return r;
    }
    IniFile indice;
    QString relRota = caminhoRelativo(base, rota, true);
    // The dot must come after the last backslash, or a dot in a folder name would cut the path:
    // "Area.1\Bomba" stays whole, while "Area.1\Bomba.x" loses ".x".
    if (const qsizetype ponto = relRota.lastIndexOf(QLatin1Char('.')); ponto > relRota.lastIndexOf(QLatin1Char('\\')))
        relRota.truncate(ponto);
    indice.WriteString(Geral, QStringLiteral("Nome"), relRota);

    const int total = int(pontos.size());
    for (int i = 0; i < total; ++i) {
        const TPontoRota& p = pontos[size_t(i)];
        // Stopping here is not an error: the index is still written below for the point files
        // saved so far, and the result can still be ok.
        if (!avanca(progresso, i, total, p.Arquivo))
            break;
        const QString config = CaminhoConfigPonto(base, p.Arquivo);
        // A point without a configuration file is skipped silently, whereas one whose file does
        // not load leaves a warning.
        if (config.isEmpty() || !QFileInfo(config).isFile())
            continue;
        JsonDoc doc;
        QString erro;
        if (!doc.load(config, &erro)) {
            r.avisos.append(erro);
            continue;
        }
        const Json* canais = membro(doc.root(), "Canais");
        if (!canais || !canais->is_array())
            continue;
        // The path goes out one component per key, "0", "1" and so on, with the count in "Nr_Dir".
        // The import joins them again to find the folder and the configuration, so order and count
        // must agree.
        QStringList partes = ArquivoDoPonto(base, p.Arquivo).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        for (const Json& canal : *canais) {
            const Json* abas = membro(canal, "Abas");
            if (!abas || !canalZR310(*abas))
                continue;
            IniFile ini;
            for (int k = 0; k < partes.size(); ++k)
                ini.WriteString(Dir, QString::number(k), partes[k]);
            ini.WriteInteger(Geral, QStringLiteral("Nr_Dir"), partes.size());
            ini.WriteString(Geral, QStringLiteral("Coletor"), QStringLiteral("ZR310"));
            const Json* nomeCanal = membro(canal, "Nome");
            ini.WriteString(Geral, QStringLiteral("Nome"), nomeCanal ? JsonDoc::asString(*nomeCanal) : QString());
            ini.WriteInteger(Geral, QStringLiteral("Lido"), 0);
            for (size_t t = 0; t < abas->size(); ++t) {
                const Json& aba = (*abas)[t];
                const QString secao = QStringLiteral("N_") + QString::number(t);
                // Without "Norma" the key is left out; the import then reads -1 and skips that
                // section.
                if (const Json* norma = membro(aba, "Norma"))
                    ini.WriteInteger(secao, QStringLiteral("N"), inteiro(norma, 0));
                // Band 0 supplies AR1 and AR2, band 1 supplies AP1 and AP2. An inactive band
                // writes neither key.
                if (bandaAtiva(aba, 0)) {
                    escreveNivel(ini, secao, QStringLiteral("AR1"), aba, "Nivel1", 0);
                    escreveNivel(ini, secao, QStringLiteral("AR2"), aba, "Nivel2", 0);
                }
                if (bandaAtiva(aba, 1)) {
                    escreveNivel(ini, secao, QStringLiteral("AP1"), aba, "Nivel1", 1);
                    escreveNivel(ini, secao, QStringLiteral("AP2"), aba, "Nivel2", 1);
                }
            }
            ini.WriteInteger(Geral, QStringLiteral("Nr_N"), qint64(abas->size()));
            // r.pontos is both the count and the next file number. A failed save does not advance
            // it, so the next channel takes the same number and the numbering stays free of gaps.
            if (!ini.saveAs(arquivoPonto(pasta, nome, r.pontos), &erro)) {
                r.avisos.append(erro);
                continue;
            }
            ++r.pontos;
        }
    }
    // Written after the loop because the number of files is not known before: channels can be
    // unsuitable or fail to save.
    indice.WriteInteger(Geral, QStringLiteral("NR_P"), r.pontos);
    indice.WriteInteger(Geral, QStringLiteral("PL"), 0);
    const QString nomeIndice = pasta + nome + ExtIndice;
    if (!indice.saveAs(nomeIndice, &r.erro))
        return r;
    // The index needs its "bck" twin for the export to succeed; ok is set after both exist.
    if (!FastCopyFile(nomeIndice, nomeIndice + QStringLiteral("bck"))) {
        r.erro = QDir::toNativeSeparators(nomeIndice + QStringLiteral("bck"));
        return r;
    }
    r.ok = true;
    return r;
}

// ---- Import ---------------------------------------------------------------------------------

QString NomeRotaZR310(const QString& pastaColetor, const QString& pastaRota, QString* erro)
{
    // cleanPath drops a trailing slash, without which fileName() would be empty: "X/R1/" gives
    // "R1". The folder must lie directly inside pastaColetor, because callers rebuild its path
    // from that folder and the returned name.
    const QFileInfo fi(QDir::cleanPath(pastaRota));
    if (pastaColetor.trimmed().isEmpty() || !fi.isDir() || !mesmoCaminho(fi.absolutePath(), pastaColetor)
        || !nomeSeguro(fi.fileName())) {
        if (erro)
            *erro = QDir::toNativeSeparators(pastaRota);
        return QString();
    }
    return fi.fileName();
}

namespace {

// Adds the readings of one section to its trend; returns the readings added.
int importaSecao(const QString& base, const IniFile& ini, const QString& secao, const QString& pastaCanal,
                 const QString& config, double dataArquivo, QStringList* avisos)
{
    // A missing "N" reads as -1, which has no setup name, so the section adds nothing.
    const int norma = ini.ReadInteger(secao, QStringLiteral("N"), -1);
    const QString setup = NomeSetupZR310(norma);
    if (setup.isEmpty())
        return 0;
    // pastaCanal must end in '/', since the setup name is appended directly.
    const QString pastaSetup = pastaCanal + setup + QLatin1Char('/');
    const QString nomeTendencia = pastaSetup + setup + QStringLiteral(".HST9");
    JsonDoc doc;
    bool carregado = false;
    int novas = 0;
    const QString coletor = ini.ReadString(Geral, QStringLiteral("Coletor"));
    // Readings are keys D_0, D_1 and so on, and the first absent number ends the list. A line that
    // does not parse is skipped without ending it.
    for (int k = 0;; ++k) {
        QByteArray bruto;
        if (!ini.readRaw(secao, QStringLiteral("D_") + QString::number(k), &bruto))
            break;
        // Fields are separated by tabs: date, RMS, peak. value() gives an empty text for a field
        // the line lacks, so a short line is still accepted if its date parses.
        const QStringList campos = deWindows1252(bruto).split(QLatin1Char('\t'));
        double data = 0;
        if (!numeroLeitura(campos.value(0), &data))
            continue;
        QString textoData = textoLeitura(campos.value(0));
        // A number that carries no date takes the point file's modification time instead.
        if (!temData(data)) {
            // The date as its text reads back, so that the next import finds it.
            textoData = FloatToStr(dataArquivo);
            LeReal(textoData, data);
        }
        const QString rms = textoLeitura(campos.value(1)), pico = textoLeitura(campos.value(2));
        // The trend is opened at the first usable reading, so a section without one creates no
        // folder and sets no file aside.
        if (!carregado) {
            QString erro;
            const TEstadoTendencia e = CarregaTendencia(nomeTendencia, doc, &erro);
            if (e == TEstadoTendencia::Ilegivel) {
                const QString separado = SeparaTendenciaIlegivel(nomeTendencia, agoraNumero());
                // If the unreadable trend cannot be moved away the section is given up, because
                // saving a new one would overwrite it.
                if (separado.isEmpty()) {
                    avisos->append(erro);
                    return novas;
                }
                avisos->append(erro + QStringLiteral(" -> ") + QDir::toNativeSeparators(separado));
            }
            // Reached for a missing trend and for one just set aside; both start from an empty
            // document tied to the point's configuration.
            if (e != TEstadoTendencia::Lido) {
                if (!QDir().mkpath(pastaSetup)) {
                    avisos->append(QDir::toNativeSeparators(pastaSetup));
                    return novas;
                }
                doc = JsonDoc();
                doc.root()["NomeConfig"] = jsonTexto(config);
                doc.root()["Data"] = Json::array();
            }
            carregado = true;
        }
        Json& linhas = doc.root()["Data"];
        if (!linhas.is_array())
            linhas = Json::array();
        bool repetida = false;
        // Exact comparison of doubles works because the stored text is the one data was parsed
        // from, so a repeated import reads back the same number.
        for (const Json& l : linhas)
            if (l.is_array() && !l.empty() && DataDoElementoTendencia(l[0]) == data) {
                repetida = true;
                break;
            }
        if (repetida)
            continue;
        // A row has 19 elements: date, flag, two zeros, RMS and peak, then 13 empty band values.
        Json linha = Json::array({jsonTexto(textoData), true, "0", "0", jsonTexto(rms), jsonTexto(pico)});
        for (int v = 0; v < LeiturasPorLinha; ++v)
            linha.push_back("");
        linhas.push_back(std::move(linha));
        QString erro;
        // Saved after each new row, so a later failure does not lose the earlier ones. The row is
        // taken out again when the save fails; otherwise the next save would store a reading
        // already reported as failed and not counted.
        if (!doc.save(nomeTendencia, &erro)) {
            avisos->append(erro);
            linhas.erase(linhas.end() - 1);
            continue;
        }
        ++novas;
        // The row is already in the trend and counted, so a failure to write this separate
        // measurement file just adds a warning.
        const QString medida = pastaSetup + NomeArquivoDaData(data) + QStringLiteral(".KORU8");
        if (QFileInfo::exists(medida))
            continue;  // never replaced
        IniFile m;
        m.WriteString(Geral, QStringLiteral("Nome"), caminhoRelativo(base, pastaSetup) + NomeArquivoDaData(data)
                                                          + QStringLiteral(".KORU8"));
        m.WriteString(Geral, QStringLiteral("Coletor"), coletor);
        m.WriteString(Geral, QStringLiteral("Data"), textoData);
        m.WriteString(Geral, QStringLiteral("Sensi"), QStringLiteral("100"));
        m.WriteString(Geral, QStringLiteral("Ganho"), QStringLiteral("1"));
        m.WriteString(Geral, QStringLiteral("Pico"), pico);
        m.WriteString(Geral, QStringLiteral("RMS"), rms);
        m.WriteString(Geral, QStringLiteral("RPM"), QStringLiteral("0"));
        m.WriteString(Geral, QStringLiteral("Temperatura"), QStringLiteral("0"));
        m.WriteInteger(Geral, QStringLiteral("Norma"), norma);
        m.WriteBool(Geral, QStringLiteral("Acel"), true);
        if (!m.saveAs(medida, &erro))
            avisos->append(erro);
    }
    return novas;
}

} // namespace

namespace {

// Every point file of the route folder that reads, in number order: fn(arquivo, ini). The
// progress counts from 1 when desde1 (the clearing's count).
TResultadoZR310 percorrePontos(const QString& pastaColetor, const QString& pastaRotaImp, const ProgressoZR310& progresso,
                               bool desde1, const std::function<void(const QString&, IniFile&, TResultadoZR310&)>& fn)
{
    // An invalid folder returns with the reason in erro and without calling fn. A valid folder
    // with no point files ends ok with zero points.
    TResultadoZR310 r;
    const QString nome = NomeRotaZR310(pastaColetor, pastaRotaImp, &r.erro);
    if (nome.isEmpty())
        return r;
    const QString pasta = pastaRota(pastaColetor, nome);
    const int total = contaPontos(pasta);
    // Numbering starts at 0 and total itself is tried as well, so one gap is bridged: files 0, 1
    // and 3 count as 3, and n still reaches 3.
    for (int n = 0; total > 0 && n <= total; ++n) {
        const QString arquivo = arquivoPonto(pasta, nome, n);
        // With 3 files the import reports 0 to 3 of 3 and the clearing 1 to 4 of 4. A cancelled
        // run keeps what was done and still returns ok.
        if (!avanca(progresso, desde1 ? n + 1 : n, desde1 ? total + 1 : total, arquivo))
            break;
        if (!QFileInfo(arquivo).isFile())
            continue;
        IniFile ini;
        QString erro;
        if (!ini.load(arquivo, &erro)) {
            r.avisos.append(erro);
            continue;
        }
        fn(arquivo, ini, r);
    }
    r.ok = true;
    return r;
}

} // namespace

TResultadoZR310 ImportaRotaZR310(const QString& base, const QString& pastaColetor, const QString& pastaRotaImp,
                                 const ProgressoZR310& progresso)
{
    return percorrePontos(pastaColetor, pastaRotaImp, progresso, false,
                          [&](const QString& arquivo, IniFile& ini, TResultadoZR310& r) {
        int nrDir = ini.ReadInteger(Geral, QStringLiteral("Nr_Dir"), 0);
        // Without "Nr_Dir" the point's place under base is unknown. The "bck" copy, if there is
        // one, is copied over the point file and read again; if that gives no count either, the
        // file is reported and skipped.
        if (nrDir <= 0) {
            const QString bck = arquivo + QStringLiteral("bck");
            if (QFileInfo(bck).isFile() && FastCopyFile(bck, arquivo) && ini.load(arquivo))
                nrDir = ini.ReadInteger(Geral, QStringLiteral("Nr_Dir"), 0);
            if (nrDir <= 0) {
                r.avisos.append(QDir::toNativeSeparators(arquivo));
                return;
            }
        }
        // A point not yet measured is normal, so it is passed over without a warning.
        if (!ini.ReadBool(Geral, QStringLiteral("Lido"), false))
            return;
        QStringList partes;
        bool seguro = true;
        for (int k = 0; k < nrDir; ++k) {
            const QString parte = ini.ReadString(Dir, QString::number(k)).trimmed();
            // The components come from the collector and become folder names under base; one that
            // fails either check rejects the whole file.
            seguro = seguro && nomePastaSeguro(parte) && nomeSeguro(parte);
            partes.append(parte);
        }
        // The last component names the point, not a folder: "Area", "Bomba", "P1" give the folder
        // base/Area/Bomba and the configuration "Area\Bomba\P1.CFG9".
        const QString pastaDados = QDir::cleanPath(base + QLatin1Char('/') + partes.mid(0, nrDir - 1).join(QLatin1Char('/')));
        const QString pastaCanal = seguro ? PastaDoCanal(pastaDados, base, ini.ReadString(Geral, QStringLiteral("Nome"))) : QString();
        // The channel name comes from the file too, so the finished path is checked again to lie
        // inside base.
        if (pastaCanal.isEmpty() || !dentroDe(base, pastaCanal, false)) {
            r.avisos.append(QDir::toNativeSeparators(arquivo));
            return;
        }
        const QString config = partes.join(QLatin1Char('\\')) + QStringLiteral(".CFG9");
        const double dataArquivo = dataHoraParaNumero(QFileInfo(arquivo).lastModified());
        const int abas = ini.ReadInteger(Geral, QStringLiteral("Nr_N"), 0);
        // Here r.pontos counts readings added, not point files as in the export and the clearing.
        for (int t = 0; t < abas; ++t)
            r.pontos += importaSecao(base, ini, QStringLiteral("N_") + QString::number(t), pastaCanal, config, dataArquivo,
                                     &r.avisos);
    });
}

TResultadoZR310 LimpaRotaZR310(const QString& pastaColetor, const QString& pastaRotaImp, bool apagaLeituras,
                               const ProgressoZR310& progresso)
{
    return percorrePontos(pastaColetor, pastaRotaImp, progresso, true, [&](const QString&, IniFile& ini, TResultadoZR310& r) {
        // The flag is reset even when the readings are kept, so the next import passes this point
        // over until it is marked read again.
        ini.WriteInteger(Geral, QStringLiteral("Lido"), 0);
        if (apagaLeituras) {
            const int abas = ini.ReadInteger(Geral, QStringLiteral("Nr_N"), 0);
            // With "Nr_N" 2 this looks at N_0 to N_2. A section that does not exist has no D_0, so
            // the inner loop ends at once.
            for (int t = 0; t <= abas; ++t) {
                const QString secao = QStringLiteral("N_") + QString::number(t);
                for (int k = 0; ini.ValueExists(secao, QStringLiteral("D_") + QString::number(k)); ++k)
                    ini.DeleteKey(secao, QStringLiteral("D_") + QString::number(k));
            }
        }
        QString erro;
        if (!ini.save(&erro))
            r.avisos.append(erro);
        else
            ++r.pontos;
    });
}

// ---- Clock ----------------------------------------------------------------------------------

QByteArray RelatorioDataHoraZR310(const QDateTime& agora, int comprimento)
{
    // At least 13 bytes, because indexes up to 12 are written below; a longer report keeps zeros
    // after them.
    QByteArray b(std::max(comprimento, 13), '\0');
    b[0] = 0;
    b.replace(1, 4, "DATA");
    const QDate d = agora.date();
    const QTime t = agora.time();
    b[5] = char(d.day());
    b[6] = char(d.month());
    // The year goes as an offset from 2000 to fit one byte: 2031 gives 31.
    b[7] = char(d.year() - 2000);
    b[8] = char(t.hour());
    b[9] = char(t.minute());
    b[10] = char(t.second());
    // Shifts the week to start on Sunday: Sunday 7 becomes 1, Monday 1 becomes 2 and Saturday 6
    // becomes 7.
    b[11] = char(d.dayOfWeek() % 7 + 1);  // Qt: Monday 1 .. Sunday 7
    b[12] = 13;
    return b;
}

bool EnviaDataHoraZR310(TransporteHid* hid, const QDateTime& agora)
{
    if (!hid || !hid->presente())
        return false;
    // The buffer is sized from the device's own output report length, so hid must be present
    // before it is asked.
    return hid->escreve(RelatorioDataHoraZR310(agora, hid->comprimentoRelatorioSaida()));
}

} // namespace koru
