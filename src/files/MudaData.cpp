// The change of one day's measurements to another day. A folder moves as one unit: the new
// measurement files are written and read back, the trend document saved, and only then the old
// files deleted; a failure before the save removes the new files again.
#include "files/PercursoPastas.h"
#include "files/TarefasPasta.h"

#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace koru {

namespace {

const QString SGeral = QStringLiteral("Geral");
// Half a millisecond as a fraction of a day: two day numbers closer than this count as the same
// instant, so a rounding difference between two stored dates does not keep them apart.
constexpr double MeioMilissegundo = 0.5 / 86400000.0;

// Filled once by MudaDataMedidas and passed read-only to each folder. DiaAntigo is taken at
// midnight, so it can be compared with the floor of a row's date.
struct TMudanca {
    double DiaAntigo = 0;
    double Delta = 0;  // days from the old day to the new one
    QString TextoAntigo, TextoNovo;  // YYMMDD
};

// The rows of `chave` dated on the old day (or, with `datas`, at one of those dates) are
// emptied and appended again at the new day; the dates moved are returned.
std::vector<double> moveLinhas(JsonDoc& doc, const char* chave, const TMudanca& m, bool marca,
                               const std::vector<double>* datas)
{
    std::vector<double> movidas;
    Json* linhas = doc.find(QString::fromLatin1(chave));
    if (!linhas || !linhas->is_array())
        return movidas;
    std::vector<Json> novas;
    for (Json& linha : *linhas) {
        if (!linha.is_array() || linha.empty())
            continue;
        const double dia = DataDoElementoTendencia(linha[0]);
        bool move = false;
        // With `datas`, a row moves only when its date matches one in the list. Without it, the
        // whole part of the date decides: for a DiaAntigo of 45361, a row at 45361.75 moves and
        // one at 45362.25 stays.
        if (datas) {
            for (double d : *datas)
                move = move || std::abs(d - dia) < MeioMilissegundo;
        } else {
            move = dia > 0 && std::floor(dia) == m.DiaAntigo;
        }
        if (!move)
            continue;
        Json nova = linha;
        // Adding whole days keeps the time of day: 45361.75 with a Delta of 2 becomes 45363.75.
        nova[0] = jsonTexto(FloatToStr(dia + m.Delta));
        // The mark belongs at index 1, so a row holding nothing but its date grows by one element
        // to take it.
        if (marca) {
            if (nova.size() > 1)
                nova[1] = true;
            else
                nova.push_back(true);
        }
        // The new rows wait in their own list, because appending to the array while the loop walks
        // it could invalidate the loop's iterators.
        novas.push_back(std::move(nova));
        // The date before the change is returned, since the rows of another key still carry that
        // one when they are matched.
        movidas.push_back(dia);
        // The old row stays as an empty array instead of being erased, so the rows after it keep
        // their index.
        linha = Json::array();
    }
    for (Json& nova : novas)
        linhas->push_back(std::move(nova));
    return movidas;
}

// The measurement file rewritten for the new day: "Nome" and "Data" of [Geral] changed, the
// keys an older file lacks added, every other line as it was.
bool escreveNova(const QString& antigo, const QString& novo, const TMudanca& m)
{
    IniFile ini;
    if (!ini.load(antigo) || !ini.exists())
        return false;
    const QString nomeNovo = QFileInfo(novo).fileName();
    const QString nome = ini.ReadString(SGeral, QStringLiteral("Nome"));
    // Without a separator both searches give -1, so left(0) adds no prefix. Otherwise the folder
    // part survives up to and including the last separator of either kind.
    const qsizetype barra = std::max(nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/')));
    ini.WriteString(SGeral, QStringLiteral("Nome"), nome.left(barra + 1) + nomeNovo);
    const double dia = DataDoElementoTendencia(jsonTexto(ini.ReadString(SGeral, QStringLiteral("Data"))));
    if (dia > 0)
        ini.WriteString(SGeral, QStringLiteral("Data"), FloatToStr(dia + m.Delta));
    if (!ini.ValueExists(SGeral, QStringLiteral("Norma")))
        ini.WriteInteger(SGeral, QStringLiteral("Norma"), 0);
    if (!ini.ValueExists(SGeral, QStringLiteral("NP")))
        ini.WriteInteger(SGeral, QStringLiteral("NP"), 2);
    if (!ini.ValueExists(SGeral, QStringLiteral("FQ")))
        ini.WriteInteger(SGeral, QStringLiteral("FQ"), 6);
    if (!ini.ValueExists(SGeral, QStringLiteral("Acel")))
        ini.WriteBool(SGeral, QStringLiteral("Acel"), true);
    if (!ini.saveAs(novo))
        return false;
    // The file counts as written only when its bytes on disk equal what the INI object holds,
    // because the old file is deleted on the strength of this result.
    QFile lido(novo);
    return lido.open(QIODevice::ReadOnly) && lido.readAll() == ini.toBytes();
}

// One folder's measurements of the old day, with their trend rows.
void mudaPasta(const QString& base, const TPastaArquivos& p, const QStringList& antigos, const TMudanca& m,
               TResultadoTarefa& r)
{
    const QString relativa = RelativoBase(base, p.Pasta);
    QStringList novos;
    QSet<QString> vistos;
    for (const QString& antigo : antigos) {
        const QString nome = QFileInfo(antigo).fileName();
        const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
        // The caller has checked that the name starts with the six date digits and "_", so mid(6)
        // begins at the underscore: for a new day 240312, "240310_0915.KORU8" becomes
        // "240312_0915.KORU8".
        const QString novo = p.Pasta + QLatin1Char('/') + m.TextoNovo + nome.mid(6, ponto - 6) + QStringLiteral(".KORU8");
        const QFileInfo info(novo);
        // One taken name skips the whole folder before anything is written. isSymLink also catches
        // a link whose target is gone, for which exists() is false; `vistos` catches two old names
        // that give the same new one, such as those differing only in the case of the extension.
        if (info.exists() || info.isSymLink() || vistos.contains(novo)) {
            r.Ignorados << relativa;
            return;
        }
        vistos.insert(novo);
        novos << novo;
    }
    const QString tendencia = p.Pasta + QLatin1Char('/') + QFileInfo(p.Pasta).fileName() + QStringLiteral(".HST9");
    JsonDoc doc;
    const TEstadoTendencia estado = CarregaTendencia(tendencia, doc);
    // An unreadable trend document stops the folder here, since its measurements would move while
    // their trend rows stayed on the old day.
    if (estado == TEstadoTendencia::Ilegivel) {
        r.Ignorados << relativa;
        return;
    }
    int alterados = 0;
    if (estado == TEstadoTendencia::Lido) {
        // Both calls change the document in memory only. "Data" goes first because its moved dates
        // select the "Bode" rows, so a "Bode" row without a moved partner stays where it is.
        const std::vector<double> datas = moveLinhas(doc, "Data", m, true, nullptr);
        moveLinhas(doc, "Bode", m, false, &datas);
        alterados = int(datas.size());
    }
    // Removing by name is possible because the check above found none of these names in use before
    // the writing began.
    const auto desfaz = [&](qsizetype escritos) {
        for (qsizetype i = 0; i < escritos; ++i)
            QFile::remove(novos[i]);
        r.Falhas << relativa;
    };
    for (qsizetype i = 0; i < antigos.size(); ++i) {
        if (!escreveNova(antigos[i], novos[i], m)) {
            // i + 1 includes the file that just failed, which may have been left on disk
            // incomplete or different.
            desfaz(i + 1);
            return;
        }
    }
    // The save is the turning point: until it succeeds the old files are all in place and the new
    // ones can be withdrawn. With no row moved there is nothing to save.
    if (alterados > 0 && !doc.save(tendencia)) {
        desfaz(novos.size());
        return;
    }
    r.Alterados += alterados;
    r.Movidos += int(antigos.size());
    for (const QString& antigo : antigos) {
        // The trend already holds the new day, so an old file that cannot be deleted is reported
        // by its own path and nothing is rolled back.
        if (!QFile::remove(antigo))
            r.Falhas << RelativoBase(base, antigo);
    }
}

} // namespace

TResultadoTarefa MudaDataMedidas(const QString& base, const QString& pasta, const QDate& antiga,
                                 const QDate& nova, const TAcompanhamento& acompanhamento)
{
    TResultadoTarefa r;
    r.Erro = RecusaPastaTarefa(base, pasta);
    if (r.Erro.isEmpty() && (!antiga.isValid() || !nova.isValid() || antiga == nova))
        r.Erro = tr_("A nova data deve ser diferente da anterior");
    if (!r.Erro.isEmpty())
        return r;
    TMudanca m;
    m.DiaAntigo = dataHoraParaNumero(antiga, QTime(0, 0));
    m.Delta = dataHoraParaNumero(nova, QTime(0, 0)) - m.DiaAntigo;
    m.TextoAntigo = antiga.toString(QStringLiteral("yyMMdd"));
    m.TextoNovo = nova.toString(QStringLiteral("yyMMdd"));
    for (const TPastaArquivos& p : PastasDaArvore(pasta)) {
        // The question comes between folders, so an interruption leaves no folder half moved;
        // those already done stay changed.
        if (acompanhamento.Continua && !acompanhamento.Continua()) {
            r.Interrompido = true;
            break;
        }
        if (acompanhamento.Pasta)
            acompanhamento.Pasta(RelativoBase(base, p.Pasta));
        QStringList antigos;
        for (const QString& arquivo : p.Arquivos) {
            const QString nome = QFileInfo(arquivo).fileName();
            // These files are deleted in each folder visited, whether or not it has measurements
            // of the old day.
            if (TemExtensao(nome, QStringLiteral(".HST8"))) {
                if (!QFile::remove(arquivo))
                    r.Falhas << RelativoBase(base, arquivo);
            } else if (TemExtensao(nome, QStringLiteral(".KORU8")) && nome.section(QLatin1Char('_'), 0, 0) == m.TextoAntigo
                       && nome.contains(QLatin1Char('_'))) {
                antigos << arquivo;
            }
        }
        if (!antigos.isEmpty())
            mudaPasta(base, p, antigos, m, r);
    }
    return r;
}

} // namespace koru
