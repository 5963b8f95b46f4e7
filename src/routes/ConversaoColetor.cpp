/*
 * Turns the text files received from a collector into trend documents and measurement files in the
 * data folder. `converte` indexes the received folder and `visita` walks its name tables
 * downwards; a name with no table below it is a measuring point. `ConvertePontoColetor` then reads
 * the point's single reading and applies it to the tabs of the point's configuration, saving a
 * measurement file and adding a trend row for each. The member `Coletor` carries the reading
 * between the steps and is changed by them, so it is restored before each tab. Problems with
 * single points go to `log` and the walk goes on.
 */
#include "routes/ConversaoColetor.h"

#include "core/Amostras.h"
#include "core/Espectro.h"
#include "core/Geral.h"
#include "core/ZuvFFT.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "routes/EstruturaColetor.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace koru {

namespace {

const QString Geral = QStringLiteral("Geral");

// A path below base found component by component ignoring case (collector names are
// upper-case on FAT; the data folder keeps the case it was made with). Empty when a component
// is missing or the path would leave base.
QString achaDentroDe(const QString& base, const QStringList& partes)
{
    // The names come from the collector, so each is checked before it takes part in a disk lookup.
    for (const QString& parte : partes)
        if (!nomePastaSeguro(parte))
            return {};
    const QString atual = CaminhoSemCaixa(QDir(base).absolutePath(), partes);
    if (atual.isEmpty())
        return {};
    return dentroDe(base, atual) ? atual : QString();
}

} // namespace

// Tries the system's date and time patterns first, then the fixed day-first one, so a text both
// can read is taken the system's way. `dia` is written only on success.
bool DataLeituraColetor(const QString& texto, double& dia)
{
    const QString t = texto.trimmed();
    const FormatSettings& fs = FormatSettings::current();
    for (const QString& padrao : {fs.shortDatePattern() + QLatin1Char(' ') + fs.longTimePattern(),
                                  QStringLiteral("dd/MM/yyyy HH:mm:ss")}) {
        // The locale's own parser comes first because the pattern may hold localized names; the
        // plain parser is the second chance for the same pattern.
        QDateTime dt = fs.locale().toDateTime(t, padrao);
        if (!dt.isValid())
            dt = QDateTime::fromString(t, padrao);
        if (dt.isValid()) {
            // Qt reads a two-digit year as 19xx: "24" arrives as 1924 and becomes 2024, while "50"
            // to "99" stay in the 1900s.
            if (dt.date().year() < 1950)
                dt = dt.addYears(100);
            dia = dataHoraParaNumero(dt);
            return true;
        }
    }
    return false;
}

// The result names both the tab's folder and its trend file. For example idxNorma 2 and idxPontos
// 1 give "V ", the frequency caption and " 4k". An index out of range gives an empty name, which
// the caller takes as a tab it cannot convert.
QString NomeNormaColetor(int idxNorma, int idxFreq, int idxPontos)
{
    static const char* const pontos[] = {"", " 4k", " 8k", " 16k"};
    if (idxPontos < 1 || idxPontos > 3 || idxFreq < 0 || idxFreq >= int(CaptionsFreq.size()))
        return {};
    const char* tipo = idxNorma == 0 ? "E " : idxNorma == 1 ? "A " : idxNorma == 2 ? "V " : nullptr;
    if (!tipo)
        return {};
    return QLatin1String(tipo) + QLatin1String(CaptionsFreq[size_t(idxFreq)]) + QLatin1String(pontos[idxPontos]);
}

// Adds one block's scaled magnitudes to `soma`, while `fase` is overwritten, so after several
// blocks it holds the phase of the last. `bloco` is changed in place. Blocks that share a `soma`
// must have the same size, and more than one sample because of the division by n - 1.
void ProcessaBlocoSinal(std::vector<float>& bloco, int idxNorma, float taquMs, float passoHz,
                        std::vector<float>& soma, std::vector<float>& fase)
{
    const size_t n = bloco.size();
    RemoveNivelDC(bloco);
    std::vector<TFFTComplex> espectro(n);
    ZoomDFT(bloco, 0, double(taquMs) / 1000.0, espectro, 0, double(passoHz));
    // Integration is done on the complex spectrum, before the magnitudes are taken, so both `soma`
    // and `fase` are those of the integrated signal.
    if (idxNorma == 2)
        IntegraEspectro(espectro, espectro, passoHz, 4.0f);
    std::vector<float> mag(n);
    fase.resize(n);
    MagnitudePhase(espectro, mag, fase);
    // A constant factor here cancels out in the end: `Salva_Sinal_Coletor` scales the rebuilt
    // waveform to the collector's reading.
    const float escala = 1.4142f / float(n - 1);
    // Zeros are filled in on the first block only; later calls find the size right and keep the
    // sums.
    soma.resize(n, 0.0f);
    for (size_t i = 0; i < n; ++i)
        soma[i] += mag[i] * escala;
}

ConversaoColetor::ConversaoColetor(QString base) : m_base(std::move(base)) {}

// Looks up the index made by `converte`, ignoring case, and gives an empty string for a file that
// was not received. Files added to the folder after the index was made are not found.
QString ConversaoColetor::arquivo(const QString& nome) const
{
    const auto it = m_entradas.constFind(nome.toUpper());
    return it == m_entradas.constEnd() ? QString() : QDir(m_pasta).filePath(*it);
}

// False means the walk did not start: the top name or the first table is missing, or the top name
// was refused. True does not mean that every point was converted; that is told by `log`.
bool ConversaoColetor::converte(const QString& pasta)
{
    m_pasta = pasta;
    m_entradas.clear();
    for (const QString& n : QDir(pasta).entryList(QDir::Files | QDir::Hidden))
        m_entradas.insert(n.toUpper(), n);

    bool ok = false;
    // A missing or empty file gives an empty text here, `toInt` fails and no total is reported.
    const int t = LinhasArquivoColetor(arquivo(QStringLiteral("TOTAL.RTT"))).value(0).trimmed().toInt(&ok);
    if (ok && totalLido)
        totalLido(t);
    const QStringList topo = LinhasArquivoColetor(arquivo(QStringLiteral("00.TXT")));
    if (topo.isEmpty() || arquivo(QStringLiteral("0.TXT")).isEmpty())
        return false;
    m_topo = topo.first().trimmed();
    if (!nomePastaSeguro(m_topo)) {
        log << tr_("Nome inválido recebido do coletor") + QStringLiteral(": ") + m_topo;
        return false;
    }
    visita({}, QStringLiteral("0.TXT"), QString(), 1);
    return true;
}

// Depth first. The position of a name in its table, counted from 1 and written in base 36, joins
// the codes of the levels above to form the file name of the table below it.
void ConversaoColetor::visita(const QStringList& codigosAcima, const QString& tabela, const QString& caminho, int nivel)
{
    const QStringList nomes = LinhasArquivoColetor(arquivo(tabela));
    for (int i = 0; i < nomes.size(); ++i) {
        const QString nome = nomes[i].trimmed();
        if (!nomePastaSeguro(nome)) {
            log << tr_("Nome inválido recebido do coletor") + QStringLiteral(": ") + nome;
            // The refused name still uses up its position, so the names after it keep the codes
            // the collector gave their files.
            continue;
        }
        const QString caminhoNome = caminho.isEmpty() ? nome : caminho + QLatin1Char('\\') + nome;
        QStringList codigos = codigosAcima;
        codigos << CodigoBase36(i + 1);
        const QString abaixo = PrefixoTabela(codigos) + QStringLiteral(".TXT");
        // The level limit also bounds the recursion: names in a fifth-level table are taken as
        // points even if a table for them exists.
        if (nivel < 5 && !arquivo(abaixo).isEmpty())
            visita(codigos, abaixo, caminhoNome, nivel + 1);
        else
            ConvertePontoColetor(tabela, i, caminhoNome);
    }
}

// `antesDoPonto` is called for every point. `aposPonto` is called on every way out through `fim`,
// even without a usable reading, but only when the configuration was found on disk.
void ConversaoColetor::ConvertePontoColetor(const QString& tabela, int indice, const QString& caminhoPonto)
{
    // With top "T" and point path "A\B" the parts are "T", "A" and "B.CFG9".
    QStringList partes = (m_topo + QLatin1Char('\\') + caminhoPonto).split(QLatin1Char('\\'));
    partes.last() += QStringLiteral(".CFG9");
    m_config = achaDentroDe(m_base, partes);
    // Used in messages and for `antesDoPonto`; when nothing was found on disk it shows the path
    // that was looked for.
    const QString nomeConfig = m_config.isEmpty() ? partes.join(QLatin1Char('\\')) : m_config;
    if (antesDoPonto)
        antesDoPonto(QFileInfo(nomeConfig).fileName());
    Coletor = TColetor{};
    Coletor.Ext = CodigoBase36(indice + 1);
    const auto fim = [&] {
        if (aposPonto && !m_config.isEmpty())
            aposPonto(m_config);
    };
    // Table "0.TXT" gives "0", so the reading is looked for as "0.H" followed by the point's code.
    const QString base = tabela.left(tabela.lastIndexOf(QLatin1Char('.')));
    const QStringList leitura = LinhasArquivoColetor(arquivo(base + QStringLiteral(".H") + Coletor.Ext));
    // A point without a reading is not an error and is not logged.
    if (leitura.isEmpty() || leitura.first().trimmed().isEmpty())
        return fim();

    const QStringList campos = leitura.first().split(QLatin1Char(','));
    double dia = 0, vel = 0, env = 0, acel = 0;
    // Field order: date, velocity, envelope, acceleration, temperature, RPM. Further fields are
    // ignored. As the comma separates fields, the numbers cannot use it as decimal sign.
    if (campos.size() < 6 || !DataLeituraColetor(campos[0], dia) || !LeReal(campos[1], vel) || !LeReal(campos[2], env)
        || !LeReal(campos[3], acel)) {
        log << tr_("Leitura inválida") + QStringLiteral(": ") + nomeConfig;
        return fim();
    }
    Coletor.Data = IniFile::formataFloat(dia, QLatin1Char('.'));
    Coletor.Vel_RMS = float(vel);
    Coletor.Env_Pico = float(env);
    Coletor.Acel_Pico = float(acel);
    Coletor.Celcius = campos[4].trimmed();
    Coletor.RPM = campos[5].trimmed();
    // The reading as received. The tabs share `Coletor`, and `Salva_Sinal_Coletor` replaces its
    // values with those computed from a waveform.
    const TColetor leituraPonto = Coletor;

    JsonDoc doc;
    if (m_config.isEmpty() || !doc.load(m_config)) {
        log << tr_("Configuração não encontrada") + QStringLiteral(": ") + nomeConfig;
        return fim();
    }
    const QString pastaMaquina = QFileInfo(m_config).absolutePath();
    const Json* canais = membro(doc.root(), "Canais");
    for (const Json& canal : (canais && canais->is_array()) ? *canais : Json::array()) {
        const Json* abas = membro(canal, "Abas");
        QString nomeCanal;
        if (const Json* n = membro(canal, "Nome"))
            JsonDoc::asText(*n, &nomeCanal);
        const QString pastaCanal = PastaDoCanal(pastaMaquina + QLatin1Char('/'), m_base, nomeCanal);
        for (const Json& aba : (abas && abas->is_array()) ? *abas : Json::array()) {
            // Without this the values computed for one tab would become the scaling reference of
            // the next.
            Coletor = leituraPonto;
            Coletor.NomePonto = nomeCanal;
            qint64 norma = -1, freq = -1, pontos = -1;
            const Json *jn = membro(aba, "Norma"), *jf = membro(aba, "FreqMax"), *jp = membro(aba, "NroPontos");
            if (!jn || !jf || !jp || !JsonDoc::asInteger(*jn, &norma) || !JsonDoc::asInteger(*jf, &freq)
                || !JsonDoc::asInteger(*jp, &pontos))
                continue;
            Coletor.Nome_Norma = NomeNormaColetor(int(norma), int(freq), int(pontos));
            if (Coletor.Nome_Norma.isEmpty() || pastaCanal.isEmpty()) {
                log << tr_("Aba não convertida") + QStringLiteral(": ") + nomeConfig + QStringLiteral(" ")
                        + Coletor.Nome_Norma;
                continue;
            }
            Coletor.IdxNorma = int(norma);
            Coletor.IdxFreq = int(freq);
            Coletor.NrPontos = NumeroPontos(int(pontos));
            Coletor.Pico = Coletor.RMS = 0;
            // The reading gives one value per tab: peak for A, RMS for V, envelope as peak
            // otherwise. The other stays 0 unless a waveform supplies it.
            if (norma == 1)
                Coletor.Pico = Coletor.Acel_Pico;
            else if (norma == 2)
                Coletor.RMS = Coletor.Vel_RMS;
            else
                Coletor.Pico = Coletor.Env_Pico;
            const QString pastaAba = pastaCanal + Coletor.Nome_Norma + QLatin1Char('/');
            // Named by the reading's date, so importing the same reading again writes to the same
            // file.
            Coletor.NomeSinal = pastaAba + NomeArquivoDaData(dia) + QStringLiteral(".KORU8");

            const QString nomeTendencia = pastaAba + Coletor.Nome_Norma + QStringLiteral(".HST9");
            JsonDoc tendencia;
            QString erro;
            const TEstadoTendencia estado = CarregaTendencia(nomeTendencia, tendencia, &erro);
            // Leaves before anything is written, so an unreadable trend is not replaced by a new
            // one holding a single row.
            if (estado == TEstadoTendencia::Ilegivel) {
                log << erro;
                continue;
            }
            if (!QDir().mkpath(pastaAba)) {
                log << tr_("Erro ao salvar arquivo") + QStringLiteral(": ") + pastaAba;
                continue;
            }
            // Must come before the row is built: with a usable waveform it replaces `Coletor.RMS`
            // and `Coletor.Pico`, which the row stores. The row is added whatever it returns.
            Salva_Sinal_Coletor(base);

            bool jaTem = false;
            // Dates are days in floating point, so readings less than half a second apart count as
            // the same. A repeated import renews the measurement file but adds no second row.
            for (const TLinhaDocumento& l : LinhasTendencia(tendencia, "Data"))
                jaTem = jaTem || std::fabs(l.Data - dia) < 0.5 / 86400.0;
            if (jaTem)
                continue;

            Json nomes = Json::array(), zeros = Json::array(), n1 = Json::array(), n2 = Json::array(),
                 ativos = Json::array();
            const Json* bandas = membro(aba, "Bandas");
            // Null when the configuration lacks the list or it is too short; the level then stays
            // 0 and the band inactive.
            const auto banda = [&](const char* chave, int i) -> const Json* {
                const Json* l = membro(bandas, chave);
                return l && l->is_array() && size_t(i) < l->size() ? &(*l)[size_t(i)] : nullptr;
            };
            for (int i = 0; i < NumeroBandas; ++i) {
                nomes.push_back(jsonTexto(i == 0 ? QStringLiteral("RMS") : i == 1 ? QStringLiteral("Pico Max")
                                                                     : i == 2 ? QStringLiteral("F. Crista")
                                                                              : QString()));
                zeros.push_back("0");
                double v1 = 0, v2 = 0;
                bool a = false;
                if (const Json* j = banda("Nivel1", i))
                    JsonDoc::asReal(*j, &v1);
                if (const Json* j = banda("Nivel2", i))
                    JsonDoc::asReal(*j, &v2);
                if (const Json* j = banda("Ativo", i))
                    JsonDoc::asBoolean(*j, &a);
                n1.push_back(jsonTexto(FormataValor(float(v1))));
                n2.push_back(jsonTexto(FormataValor(float(v2))));
                ativos.push_back(a);
            }
            // The band lists are replaced at each new row, so the trend follows the levels now in
            // the configuration.
            tendencia.put(QStringLiteral("Bandas.Nome"), nomes);
            tendencia.put(QStringLiteral("Bandas.FreqInf"), zeros);
            tendencia.put(QStringLiteral("Bandas.FreqSup"), zeros);
            tendencia.put(QStringLiteral("Bandas.Nivel1"), n1);
            tendencia.put(QStringLiteral("Bandas.Nivel2"), n2);
            tendencia.put(QStringLiteral("Bandas.Ativo"), ativos);
            tendencia.put(QStringLiteral("NomeConfig"), jsonTexto(caminhoRelativo(m_base, m_config)));
            // The last three values follow the order of the first three band names: RMS, peak and
            // crest factor. RMS 2 and peak 5 give 2.5; with RMS 0 the crest factor is "0" instead
            // of a division by zero.
            Json linha = Json::array({jsonTexto(Coletor.Data), true, jsonTexto(Coletor.RPM), jsonTexto(Coletor.Celcius),
                                      jsonTexto(FormataValor(Coletor.RMS)), jsonTexto(FormataValor(Coletor.Pico)),
                                      jsonTexto(Coletor.RMS > 0 ? FormataValor(Coletor.Pico / Coletor.RMS)
                                                                : QStringLiteral("0"))});
            // Empty cells keep the row as long as the band lists.
            for (int i = 3; i < NumeroBandas; ++i)
                linha.push_back("");
            tendencia.put(QStringLiteral("Data[]"), linha);
            if (!tendencia.save(nomeTendencia, &erro))
                log << erro;
        }
    }
    fim();
}

// Rebuilds the waveform from averaged spectra, scales it to the reading and saves the measurement
// file. With no waveform file, or one that cannot be scaled, the file is saved with the reading
// alone. False when the waveform file is too short or the save failed.
bool ConversaoColetor::Salva_Sinal_Coletor(const QString& tabela)
{
    TColetor& c = Coletor;
    const char tipo = c.IdxNorma == 0 ? 'E' : c.IdxNorma == 1 ? 'A' : 'V';
    const QString arquivoSinal = arquivo(tabela + QLatin1Char('.') + QLatin1Char(tipo) + c.Ext);
    bool temSinal = false;
    if (!arquivoSinal.isEmpty()) {
        const QStringList linhas = LinhasArquivoColetor(arquivoSinal);
        if (linhas.size() < 50)
            return false;  // too short to be a waveform: no measurement file
        const int np = c.NrPontos;
        const float taqu = TabelaTaqu[size_t(c.IdxFreq)];
        // The np lines span the sampling rate divided by 2.5. With `taqu` 0.1 ms (10 kHz) and 4096
        // points they reach 4000 Hz in steps of about 0.977 Hz.
        const float passo = 1000.0f / (taqu * 2.5f * float(np));
        std::vector<float> soma, fase, bloco;
        bloco.reserve(size_t(np));
        int blocos = 0;
        // Both start outside the codes 0 to 4095, so the first sample replaces them.
        int menorCodigo = 4096, maiorCodigo = -1;
        for (const QString& l : linhas) {
            for (qsizetype i = 0; i + 1 < l.size(); i += 2) {
                // Two characters make one sample, six bits each counted from "0": "10" is 1 * 64 +
                // 0 = 64 and "oo" is 63 * 64 + 63 = 4095. An odd last character is ignored.
                const int codigo = (l[i].unicode() - 48) * 64 + (l[i + 1].unicode() - 48);
                menorCodigo = std::min(menorCodigo, codigo);
                maiorCodigo = std::max(maiorCodigo, codigo);
                bloco.push_back(float(codigo));
                // A block may run over several lines, and the next one starts on a fresh line. A
                // last block that stays incomplete is not used.
                if (bloco.size() == size_t(np)) {
                    ProcessaBlocoSinal(bloco, c.IdxNorma, taqu, passo, soma, fase);
                    ++blocos;
                    bloco.clear();
                    break;  // the rest of the line is dropped
                }
            }
        }
        // A flat waveform has no shape to scale: the reading stands alone.
        if (blocos > 0 && maiorCodigo > menorCodigo) {
            // Magnitudes are averaged over the blocks; the phase comes from the last block alone,
            // as phases of separate blocks do not average.
            for (float& m : soma)
                m /= float(blocos);
            std::vector<TFFTComplex> espectro(static_cast<size_t>(np));
            PolarToComplex(soma, fase, espectro);
            c.Sinal.assign(size_t(np), 0.0f);
            InverseZoomDFT(espectro, 0, double(passo), c.Sinal, 0, double(taqu) / 1000.0, 1.0f);

            // About 5% at each end is left out of the measures, though it stays in the saved
            // signal. With 4096 points i0 is 204 and samples 204 to 3892 are measured.
            const int i0 = np / 20;
            const auto medidas = [&](float divisor, float& rms, float& pico, float& maior, float& menor) {
                double q = 0;
                pico = 0;
                maior = -1e10f;
                menor = 1e10f;
                for (int i = i0; i <= np - i0; ++i) {
                    const float v = c.Sinal[size_t(i)];
                    q += double(v) * v;
                    pico = std::max(pico, std::fabs(v));
                    maior = std::max(maior, v);
                    menor = std::min(menor, v);
                }
                rms = float(std::sqrt(q / divisor));
            };
            float rms, pico, maior, menor;
            medidas(float(np - 2 * i0), rms, pico, maior, menor);
            // Each kind is matched on the quantity the collector reported: RMS for V, peak for A,
            // peak to peak for the envelope. A reading of 4.5 against a measured 1.5 gives a
            // factor of 3.
            const float referencia = c.IdxNorma == 2 ? c.Vel_RMS : c.IdxNorma == 1 ? c.Acel_Pico : c.Env_Pico;
            const float medida = c.IdxNorma == 2 ? rms : c.IdxNorma == 1 ? pico : maior - menor;
            const float fator = referencia / medida;
            // A zero measure or reading gives no usable factor; the values of the reading are then
            // kept and no samples are written.
            if (medida > 0 && referencia > 0 && std::isfinite(fator)) {
                ScaleArray(c.Sinal, fator);
                // Measured again after scaling, which also yields the quantity the collector did
                // not send, such as the peak of a V tab.
                medidas(float(np - np / 10), rms, pico, maior, menor);
                if (c.IdxNorma == 1) {
                    c.Acel_Pico = pico;
                    c.Acel_RMS = rms;
                } else if (c.IdxNorma == 2) {
                    c.Vel_Pico = pico;
                    c.Vel_RMS = rms;
                } else {
                    c.Env_Pico = maior - menor;
                    c.Env_RMS = rms;
                }
                c.RMS = c.IdxNorma == 1 ? c.Acel_RMS : c.IdxNorma == 2 ? c.Vel_RMS : c.Env_RMS;
                c.Pico = c.IdxNorma == 1 ? c.Acel_Pico : c.IdxNorma == 2 ? c.Vel_Pico : c.Env_Pico;
                temSinal = true;
            }
        }
        if (!temSinal)
            c.Sinal.clear();
    }

    IniFile ini;
    ini.WriteString(Geral, QStringLiteral("NomeConfig"), caminhoRelativo(m_base, m_config));
    ini.WriteString(Geral, QStringLiteral("Nome"), caminhoRelativo(m_base, c.NomeSinal, true));
    ini.WriteString(Geral, QStringLiteral("Data"), c.Data);
    ini.WriteString(Geral, QStringLiteral("Sensi"), QStringLiteral("100"));
    // Taken from the scaled waveform if there is one; otherwise one of the two is the reading and
    // the other 0.
    ini.WriteString(Geral, QStringLiteral("Pico"), FormataValor(c.Pico));
    ini.WriteString(Geral, QStringLiteral("RMS"), FormataValor(c.RMS));
    ini.WriteString(Geral, QStringLiteral("RPM"), c.RPM);
    ini.WriteString(Geral, QStringLiteral("Temperatura"), c.Celcius);
    ini.WriteInteger(Geral, QStringLiteral("Norma"), c.IdxNorma);
    ini.WriteString(Geral, QStringLiteral("NormaNome"), c.Nome_Norma);
    ini.WriteInteger(Geral, QStringLiteral("NP"), 4);
    ini.WriteInteger(Geral, QStringLiteral("FQ"), c.IdxFreq);
    ini.WriteString(Geral, QStringLiteral("Acel"), QStringLiteral("true"));
    if (temSinal) {
        size_t pos = 0;
        for (int n = 1; pos < c.Sinal.size(); ++n) {
            // The samples are split over numbered keys, the first with 514 and the others with up
            // to 512. 4096 samples make "Sinal1" to "Sinal8", the last holding 510.
            const size_t tam = std::min(c.Sinal.size() - pos, size_t(n == 1 ? 514 : 512));
            QByteArray texto;
            AnexaAmostras(texto, std::span<const float>(c.Sinal).subspan(pos, tam), c.Pico);
            ini.writeRaw(QStringLiteral("Tempo"), QStringLiteral("Sinal") + QString::number(n), texto);
            pos += tam;
        }
    }
    QString erro;
    if (!ini.saveAs(c.NomeSinal, &erro)) {
        log << erro;
        return false;
    }
    return true;
}

} // namespace koru
