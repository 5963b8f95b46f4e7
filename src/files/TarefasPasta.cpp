// The clean-up of old measurements and trend rows, and what both folder jobs share.
#include "files/TarefasPasta.h"

#include "files/PercursoPastas.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace koru {

// Groups the walked entries by folder. The map leads from a folder's path to its position in the
// vector; positions are kept rather than pointers because the vector moves its elements as it
// grows.
std::vector<TPastaArquivos> PastasDaArvore(const QString& raiz)
{
    std::vector<TPastaArquivos> pastas;
    QHash<QString, size_t> indice;
    const QString inicio = QFileInfo(raiz).absoluteFilePath();
    pastas.push_back({inicio, {}});
    indice.insert(inicio, 0);
    for (const QString& entrada : percorreArvore(inicio)) {
        const QFileInfo info(entrada);
        // Tested before isDir and isFile, which follow a link to its target and would let linked
        // folders and files in.
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            // The position is taken before the push, when size() is the index the new folder is
            // about to get.
            indice.insert(info.absoluteFilePath(), pastas.size());
            pastas.push_back({info.absoluteFilePath(), {}});
        } else if (info.isFile()) {
            // A file is attached to its parent folder, which must have been met earlier in the
            // walk; otherwise the file is dropped.
            const auto it = indice.constFind(info.absolutePath());
            if (it != indice.constEnd())
                pastas[*it].Arquivos << info.absoluteFilePath();
        }
    }
    return pastas;
}

bool TemExtensao(const QString& arquivo, const QString& extensao)
{
    return arquivo.endsWith(extensao, Qt::CaseInsensitive);
}

QString RelativoBase(const QString& base, const QString& caminho)
{
    const QString r = caminhoRelativo(base, caminho);
    // Without a relative path the full one is shown, so a message does not end up with an empty
    // name.
    return r.isEmpty() ? QDir::toNativeSeparators(caminho) : r;
}

QString RecusaPastaTarefa(const QString& base, const QString& pasta)
{
    // The base itself is ruled out separately by mesmoCaminho, and isDir turns away a file or a
    // folder that no longer exists.
    if (base.trimmed().isEmpty() || pasta.trimmed().isEmpty() || !dentroDe(base, pasta)
        || mesmoCaminho(base, pasta) || !QFileInfo(pasta).isDir())
        return tr_("Defina um Diretório de Dados");
    return {};
}

// Accepts a bare name or a full path and writes to dia only on success. "240131_235959.KORU8"
// gives 31 January 2024, 23:59:59.
bool DataDoNomeMedida(const QString& nome, double* dia)
{
    static const QRegularExpression forma(
        QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)_(\\d\\d)(\\d\\d)(\\d\\d)(\\.KORU8)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(QFileInfo(nome).fileName());
    if (!m.hasMatch())
        return false;
    const auto n = [&m](int i) { return m.capturedView(i).toInt(); };
    const QDate data(2000 + n(1), n(2), n(3));
    const QTime hora(n(4), n(5), n(6));
    // The pattern checks only the shape: "230229_120000" matches it but fails here, as 2023 has no
    // 29 February.
    if (!data.isValid() || !hora.isValid())
        return false;
    *dia = dataHoraParaNumero(data, hora);
    return true;
}

double LimiteAnos(double agora, int anos)
{
    QDate data;
    QTime hora;
    decompoeData(agora, data, hora);
    if (!data.isValid())
        return agora;
    // The clamp makes 0 or a negative count act as 1 year, so such a value cannot move the limit
    // up to now or into the future. Going back from 29 February to a common year gives 28
    // February.
    return dataHoraParaNumero(data.addYears(-std::clamp(anos, 1, 100)), hora);
}

QString TextoAlterados(int n) { return tr_("Alterados = ") + QString::number(n); }

namespace {

// True only when the file is gone; otherwise its relative path joins Falhas and the job carries
// on.
bool apaga(const QString& base, const QString& arquivo, TResultadoTarefa& r)
{
    if (QFile::remove(arquivo))
        return true;
    r.Falhas << RelativoBase(base, arquivo);
    return false;
}

// Empties the rows of "Data" dated before the limit (or with no readable date); the document
// is saved only when a row changed, and never when it could not be read.
void limpaTendencia(const QString& base, const QString& arquivo, double limite, TResultadoTarefa& r)
{
    JsonDoc doc;
    if (CarregaTendencia(arquivo, doc) != TEstadoTendencia::Lido) {
        r.Falhas << RelativoBase(base, arquivo);
        return;
    }
    Json* linhas = doc.find(QStringLiteral("Data"));
    if (!linhas || !linhas->is_array())
        return;
    int esvaziadas = 0;
    for (Json& linha : *linhas) {
        // Rows emptied by an earlier run are not counted again and do not cause a save.
        if (linha.is_array() && linha.empty())
            continue;
        // A row that is not a list counts as day 0, which is before an ordinary limit, so it is
        // emptied too.
        const double dia = linha.is_array() ? DataDoElementoTendencia(linha[0]) : 0.0;
        if (dia < limite) {
            // The row is emptied in place and not removed, so the rows after it keep their
            // positions.
            linha = Json::array();
            ++esvaziadas;
        }
    }
    if (esvaziadas == 0)
        return;
    // The count is added only once the save succeeds, so LinhasEsvaziadas tells what is really on
    // disk.
    if (doc.save(arquivo))
        r.LinhasEsvaziadas += esvaziadas;
    else
        r.Falhas << RelativoBase(base, arquivo);
}

} // namespace

TResultadoTarefa LimpaArquivosAntigos(const QString& base, const QString& pasta, double limite,
                                      const TAcompanhamento& acompanhamento)
{
    TResultadoTarefa r;
    r.Erro = RecusaPastaTarefa(base, pasta);
    if (!r.Erro.isEmpty())
        return r;
    // The tree is listed completely before the first deletion, so removing files does not disturb
    // the walk.
    for (const TPastaArquivos& p : PastasDaArvore(pasta)) {
        if (acompanhamento.Pasta)
            acompanhamento.Pasta(RelativoBase(base, p.Pasta));
        for (const QString& arquivo : p.Arquivos) {
            if (TemExtensao(arquivo, QStringLiteral(".HST8"))) {
                // Deleted whatever its date, and not counted in Apagados, which is for
                // measurements.
                apaga(base, arquivo, r);
            } else if (TemExtensao(arquivo, QStringLiteral(".KORU8"))) {
                double dia = 0;
                // A measurement whose name holds no valid date is left in place and reported,
                // since its age cannot be told.
                if (!DataDoNomeMedida(arquivo, &dia))
                    r.Ignorados << RelativoBase(base, arquivo);
                else if (dia < limite && apaga(base, arquivo, r))
                    ++r.Apagados;
            } else if (TemExtensao(arquivo, QStringLiteral(".HST9"))) {
                limpaTendencia(base, arquivo, limite, r);
            }
        }
    }
    return r;
}

} // namespace koru
