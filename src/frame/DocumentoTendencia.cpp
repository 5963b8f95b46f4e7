#include "frame/DocumentoTendencia.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace koru {

TEstadoTendencia CarregaTendencia(const QString& nome, JsonDoc& doc, QString* erro)
{
    doc = JsonDoc();
    const QFileInfo info(nome);
    if (!info.exists() && !info.isSymLink())
        return TEstadoTendencia::Ausente;
    JsonDoc lido;
    QString porque;
    if (!lido.load(nome, &porque)) {
        if (erro)
            *erro = porque;
        return TEstadoTendencia::Ilegivel;
    }
    const Json& raiz = lido.root();
    const bool valido = raiz.is_object() && (!raiz.contains("Data") || raiz.at("Data").is_array())
                        && (!raiz.contains("Bode") || raiz.at("Bode").is_array());
    if (!valido) {
        if (erro)
            *erro = nome + QStringLiteral(": ") + tr_("Documento inválido");
        return TEstadoTendencia::Ilegivel;
    }
    doc = std::move(lido);
    return TEstadoTendencia::Lido;
}

QString SeparaTendenciaIlegivel(const QString& nome, double data)
{
    const QString base = nome + QStringLiteral(".ilegivel_") + NomeArquivoDaData(data);
    for (int n = 1; n < 1000; ++n) {
        const QString alvo = n == 1 ? base : base + QLatin1Char('_') + QString::number(n);
        if (QFileInfo::exists(alvo) || QFileInfo(alvo).isSymLink())
            continue;
        // QFile::rename refuses an existing target, so nothing is replaced.
        return QFile::rename(nome, alvo) ? alvo : QString();
    }
    return QString();
}

QString ConfigNomeadaNaTendencia(const QString& base, const QString& historico)
{
    JsonDoc doc;
    if (!doc.load(historico))
        return QString();
    QString rel = doc.string(QStringLiteral("NomeConfig")).trimmed();
    if (rel.isEmpty())
        return QString();
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(base + QLatin1Char('/') + rel);
}

QString NomeBackupTendencia(const QString& nome)
{
    const QFileInfo info(nome);
    const QString semExtensao = info.path() + QLatin1Char('/') + info.completeBaseName();
    for (int n = 1;; ++n) {
        const QString alvo = semExtensao + QStringLiteral(".BK") + QString::number(n) + QStringLiteral("_HST9");
        if (!QFileInfo::exists(alvo) && !QFileInfo(alvo).isSymLink())
            return alvo;
    }
}

void AvisoFalhaGravacao(const QString& nome, const QString& erro)
{
    My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(nome)
               + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
}

QString TextoDataTendencia(double dia) { return dia > 0 ? DateTimeToStr(dia) : QString(); }

void PoeBandas(JsonDoc& doc, const TAlarme& alarme)
{
    Json nomes = Json::array(), ativos = Json::array(), reles = Json::array(), infs = Json::array(),
         sups = Json::array(), niveis1 = Json::array(), niveis2 = Json::array();
    for (size_t i = 0; i < size_t(NumeroBandas); ++i) {
        nomes.push_back(jsonTexto(alarme.Nome[i].toString()));
        ativos.push_back(alarme.Ativo[i]);
        reles.push_back(alarme.Rele[i]);
        infs.push_back(alarme.FreqInf[i]);
        sups.push_back(alarme.FreqSup[i]);
        niveis1.push_back(jsonTexto(FormataValor(alarme.Nivel1[i])));
        niveis2.push_back(jsonTexto(FormataValor(alarme.Nivel2[i])));
    }
    doc.put(QStringLiteral("Bandas.Nome"), std::move(nomes));
    doc.put(QStringLiteral("Bandas.Ativo"), std::move(ativos));
    doc.put(QStringLiteral("Bandas.Rele"), std::move(reles));
    doc.put(QStringLiteral("Bandas.FreqInf"), std::move(infs));
    doc.put(QStringLiteral("Bandas.FreqSup"), std::move(sups));
    doc.put(QStringLiteral("Bandas.Nivel1"), std::move(niveis1));
    doc.put(QStringLiteral("Bandas.Nivel2"), std::move(niveis2));
}

double DataDoElementoTendencia(const Json& v)
{
    if (v.is_number())
        return v.get<double>();
    const QString texto = JsonDoc::asString(v).trimmed();
    double dia = 0;
    if (TryStrToDateTime(texto, dia) && dia != 0)
        return dia;
    QString numero = texto;
    AjustaSeparadorDecimal(numero);
    return TryStrToFloat(numero, dia) ? dia : 0.0;
}

namespace {

// Day numbers beyond 31 December 9999 are no dates either.
constexpr double DataMaxima = 2958466.0;

// The date of a row as the reader takes it; 0 for a row it skips.
double dataDaLinha(const Json& linha)
{
    if (!linha.is_array() || linha.empty())
        return 0;
    const double d = DataDoElementoTendencia(linha[0]);
    return d > DataMinima && d < DataMaxima ? d : 0;
}

TLinhaDocumento linhaDocumento(const Json& linha, double data)
{
    TLinhaDocumento l;
    l.Data = data;
    for (size_t i = 1; i < linha.size(); ++i) {
        QString campo = JsonDoc::asString(linha[i]);
        AjustaSeparadorDecimal(campo);
        l.Campos << campo;
    }
    return l;
}

const Json* linhasDe(const JsonDoc& doc, const char* chave)
{
    const Json& raiz = doc.root();
    if (!raiz.is_object() || !raiz.contains(chave) || !raiz.at(chave).is_array())
        return nullptr;
    return &raiz.at(chave);
}

} // namespace

std::vector<TLinhaDocumento> LinhasTendencia(const JsonDoc& doc, const char* chave)
{
    std::vector<TLinhaDocumento> linhas;
    const Json* todas = linhasDe(doc, chave);
    if (!todas)
        return linhas;
    for (const Json& linha : *todas)
        if (const double d = dataDaLinha(linha); d > 0)
            linhas.push_back(linhaDocumento(linha, d));
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const TLinhaDocumento& a, const TLinhaDocumento& b) { return a.Data < b.Data; });
    return linhas;
}

std::vector<TLinhaDocumento> UltimasLinhasTendencia(const JsonDoc& doc, const char* chave, size_t n)
{
    std::vector<TLinhaDocumento> linhas;
    const Json* todas = linhasDe(doc, chave);
    if (!todas || n == 0)
        return linhas;
    // The order of the full list: by date, then by place in the document.
    struct Chave {
        double data;
        size_t indice;
        bool operator<(const Chave& o) const { return data != o.data ? data < o.data : indice < o.indice; }
    };
    std::vector<Chave> chaves;
    chaves.reserve(todas->size());
    for (size_t i = 0; i < todas->size(); ++i)
        if (const double d = dataDaLinha((*todas)[i]); d > 0)
            chaves.push_back({d, i});
    const size_t m = std::min(n, chaves.size());
    std::partial_sort(chaves.begin(), chaves.begin() + std::ptrdiff_t(m), chaves.end(),
                      [](const Chave& a, const Chave& b) { return b < a; });
    linhas.reserve(m);
    for (size_t k = m; k-- > 0;)
        linhas.push_back(linhaDocumento((*todas)[chaves[k].indice], chaves[k].data));
    return linhas;
}

} // namespace koru
