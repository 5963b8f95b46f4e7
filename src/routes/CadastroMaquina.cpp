/*
 * Reads and writes a machine's record as a JSON document and mirrors it, with its photo, below a
 * dashboard folder. LeCadastro fills a TCadastro through the table and history readers and then
 * sorts the history; SalvaCadastro writes the bytes that DocumentoCadastro builds. Reading fails
 * only for a file that cannot be read, text that is not JSON or a root that is no object; a
 * damaged part inside merely keeps its default. The naming functions derive the record and photo
 * paths from the folder.
 */
#include "routes/CadastroMaquina.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace koru {

namespace {

const QString kCdt = QStringLiteral(".CDT1");

// A value that may be wrapped in a one-element array.
const Json& desembrulha(const Json& v) { return v.is_array() && v.size() == 1 ? v[0] : v; }

// Day numbers are stored as texts. A missing member, or one that does not give a finite number,
// yields 0, which stands for no date.
double leData(const Json* v)
{
    QString t;
    double d = 0;
    if (v && JsonDoc::asText(*v, &t) && LeReal(t, d) && std::isfinite(d))
        return d;
    return 0;
}

void leTabela(const Json& cad, TCadastro* c)
{
    const Json* linhas = membro(cad, "Linhas");
    if (!linhas || !linhas->is_array())
        return;
    for (const Json& l : *linhas) {
        QStringList celulas;
        if (l.is_array())
            for (const Json& v : l)
                celulas.append(JsonDoc::asString(v));
        // A row that is no array is still added, empty, so that row i of the table keeps matching
        // row i of "Bold".
        c->Linhas.push_back(celulas);
    }
    const Json* bold = membro(cad, "Bold");
    for (size_t i = 0; i < c->Linhas.size(); ++i) {
        // The flags take their size from the row's cells: three cells with the flags [true] give
        // true, false, false, and surplus flags are dropped.
        std::vector<bool> b(size_t(c->Linhas[i].size()), false);
        if (bold && bold->is_array() && i < bold->size() && (*bold)[i].is_array())
            for (size_t k = 0; k < b.size() && k < (*bold)[i].size(); ++k) {
                bool v = false;
                if (JsonDoc::asBoolean((*bold)[i][k], &v))
                    b[k] = v;
            }
        c->Bold.push_back(std::move(b));
    }
}

// "Data" sets the number of entries. Titles and descriptions are matched by index; a missing one
// stays empty and those beyond the last date are ignored.
void leHistorico(const Json& h, TCadastro* c)
{
    const Json* datas = membro(h, "Data");
    if (!datas || !datas->is_array())
        return;
    const Json* titulos = membro(h, "Titulo");
    const Json* descritivos = membro(h, "Descritivo");
    for (size_t k = 0; k < datas->size(); ++k) {
        TEntradaHistorico e;
        double d = 0;
        // Both [45000.5] and plain 45000.5 are accepted. A date that does not read leaves 0, and
        // the entry is kept as undated.
        if (JsonDoc::asReal(desembrulha((*datas)[k]), &d) && std::isfinite(d))
            e.Data = d;
        if (titulos && titulos->is_array() && k < titulos->size())
            e.Titulo = JsonDoc::asString(desembrulha((*titulos)[k]));
        if (descritivos && descritivos->is_array() && k < descritivos->size())
            e.Descritivo = JsonDoc::asString(desembrulha((*descritivos)[k]));
        c->Historico.push_back(std::move(e));
    }
}

} // namespace

QByteArray DocumentoCadastro(const TCadastro& c)
{
    Json raiz = Json::object();
    Json cad = Json::object();
    // Clamped on writing as well as on reading: 700 is stored as 500 and -3 as 0.
    cad["PeriodoColeta"] = std::clamp(c.PeriodoColeta, 0, PeriodoColetaMaximo);
    Json linhas = Json::array(), bold = Json::array();
    for (size_t i = 0; i < c.Linhas.size(); ++i) {
        Json l = Json::array(), b = Json::array();
        for (qsizetype k = 0; k < c.Linhas[i].size(); ++k) {
            l.push_back(jsonTexto(c.Linhas[i][k]));
            // Bold may have fewer rows or cells than Linhas; the bounds are tested first and a
            // missing flag is written as false.
            b.push_back(i < c.Bold.size() && size_t(k) < c.Bold[i].size() && c.Bold[i][size_t(k)]);
        }
        linhas.push_back(std::move(l));
        bold.push_back(std::move(b));
    }
    cad["Linhas"] = std::move(linhas);
    cad["Bold"] = std::move(bold);
    raiz["Cadastro"] = std::move(cad);
    raiz["Diagnostico"] = jsonTexto(c.Diagnostico);
    raiz["DataDiagnostico"] = jsonTexto(FloatToStr(c.DataDiagnostico));
    raiz["Providencias"] = jsonTexto(c.Providencias);
    raiz["DataProvidencias"] = jsonTexto(FloatToStr(c.DataProvidencias));
    Json datas = Json::array(), titulos = Json::array(), descritivos = Json::array();
    for (const TEntradaHistorico& e : c.Historico) {
        if (!temData(e.Data) && e.Titulo.isEmpty() && e.Descritivo.isEmpty())
            continue;  // an empty row
        // The three arrays grow together, so one index means one entry in all of them. Each value
        // goes into a one-element array, which desembrulha undoes on reading.
        datas.push_back(Json::array({temData(e.Data) ? e.Data : 0.0}));
        titulos.push_back(Json::array({jsonTexto(e.Titulo)}));
        descritivos.push_back(Json::array({jsonTexto(e.Descritivo)}));
    }
    Json hist = Json::object();
    hist["Data"] = std::move(datas);
    hist["Titulo"] = std::move(titulos);
    hist["Descritivo"] = std::move(descritivos);
    raiz["Historico"] = std::move(hist);
    return escreveJson(raiz);
}

bool LeCadastro(const QString& nome, TCadastro* c, QString* erro)
{
    *c = TCadastro();
    QByteArray bytes;
    if (!leArquivoInteiro(nome, bytes, erro))
        return false;
    Json raiz;
    if (!leJson(bytes, &raiz, erro))
        return false;
    if (!raiz.is_object()) {
        if (erro)
            *erro = QDir::toNativeSeparators(nome);
        return false;
    }
    const Json* cad = membro(raiz, "Cadastro");
    if (cad)
        leTabela(*cad, c);
    // The period inside "Cadastro" wins. The one at the root is looked up only when the first is
    // missing, not when it is present but unreadable.
    const Json* periodo = membro(cad, "PeriodoColeta");
    if (!periodo)
        periodo = membro(raiz, "PeriodoColeta");
    qint64 p = 0;
    // Clamping in 64 bits before the conversion makes a huge number end as 500 instead of wrapping
    // around in int.
    if (periodo && JsonDoc::asInteger(*periodo, &p))
        c->PeriodoColeta = int(std::clamp<qint64>(p, 0, PeriodoColetaMaximo));
    c->Providencias = JsonDoc::asString(membro(raiz, "Providencias") ? *membro(raiz, "Providencias") : Json());
    c->DataProvidencias = leData(membro(raiz, "DataProvidencias"));
    c->Diagnostico = JsonDoc::asString(membro(raiz, "Diagnostico") ? *membro(raiz, "Diagnostico") : Json());
    c->DataDiagnostico = leData(membro(raiz, "DataDiagnostico"));
    if (const Json* h = membro(raiz, "Historico"))
        leHistorico(*h, c);
    OrdenaHistorico(c->Historico);
    return true;
}

bool SalvaCadastro(const QString& nome, const TCadastro& c, QString* erro)
{
    return salvaAtomico(nome, DocumentoCadastro(c), erro);
}

void OrdenaHistorico(std::vector<TEntradaHistorico>& h)
{
    // The sort must be stable: two undated entries compare as equal and so keep their order. Dates
    // are compared only once both entries are known to have one.
    std::stable_sort(h.begin(), h.end(), [](const TEntradaHistorico& a, const TEntradaHistorico& b) {
        const bool da = temData(a.Data), db = temData(b.Data);
        if (da != db)
            return da;
        if (!da)
            return false;
        if (a.Data != b.Data)
            return a.Data < b.Data;
        if (a.Titulo != b.Titulo)
            return a.Titulo < b.Titulo;
        return a.Descritivo < b.Descritivo;
    });
}

QString NomeCadastroDaPasta(const QString& pasta)
{
    // Cleaning removes a trailing slash, which would leave fileName() empty: "Planta/A/" gives
    // "Planta/A/A.CDT1".
    const QString p = QDir::cleanPath(pasta);
    return p + QLatin1Char('/') + QFileInfo(p).fileName() + kCdt;
}

QString FotoDoCadastro(const QString& nomeCadastro)
{
    QString f = nomeCadastro;
    // The extension is matched in any case, so "A.cdt1" gives "A.jpg"; a name without it just gets
    // ".jpg" added.
    if (f.endsWith(kCdt, Qt::CaseInsensitive))
        f.chop(kCdt.size());
    return f + QStringLiteral(".jpg");
}

bool CopiaCadastroDashBoard(const QString& base, const QString& dashBoard, const QString& nomeCadastro, QString* erro)
{
    if (dashBoard.trimmed().isEmpty() || !QFileInfo(dashBoard).isDir() || !QFileInfo(nomeCadastro).isFile())
        return true;
    // The path relative to base is rebuilt below the dashboard folder. When either step gives an
    // empty path nothing is copied and erro names the record.
    const QString rel = caminhoRelativo(base, nomeCadastro);
    const QString alvo = rel.isEmpty() ? QString() : resolveDentroDe(dashBoard, rel);
    if (alvo.isEmpty()) {
        if (erro)
            *erro = QDir::toNativeSeparators(nomeCadastro);
        return false;
    }
    bool ok = QDir().mkpath(QFileInfo(alvo).absolutePath()) && FastCopyFile(nomeCadastro, alvo);
    // The photo follows only after the record was copied, and a machine without a photo still
    // counts as success. Its target comes from alvo, so the pair stays together.
    const QString foto = FotoDoCadastro(nomeCadastro);
    if (ok && QFileInfo(foto).isFile())
        ok = FastCopyFile(foto, FotoDoCadastro(alvo));
    if (!ok && erro)
        *erro = QDir::toNativeSeparators(alvo);
    return ok;
}

} // namespace koru
