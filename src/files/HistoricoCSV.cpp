// The history CSV export of trend documents.
#include "files/HistoricoCSV.h"

#include "core/Geral.h"
#include "files/PercursoPastas.h"
#include "frame/DocumentoTendencia.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace koru {

namespace {

const QString PastaCSV = QStringLiteral("Arquivos CSV");

// A band array of the band set in compact JSON without its brackets; empty when there is none.
QString arrayBandas(const Json* bandas, const char* chave)
{
    const Json* v = membro(bandas, chave);
    if (!v || !v->is_array())
        return {};
    QString t = QString::fromLatin1(escreveJson(*v, false));
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return t;
}

// An element of a row as text, its decimal separator the system's and an empty text "0"; an
// element that holds no value (null, an object or an array) stays an empty field, so that the
// later bands keep their columns.
QString campo(const Json& v)
{
    QString t;
    if (v.is_string())
        t = textoJson(v.get_ref<const std::string&>());
    else if (v.is_number())
        t = FloatToStr(v.get<double>());
    else if (v.is_boolean())
        t = v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    else
        return {};
    AjustaSeparadorDecimal(t);
    return t;
}

struct TLinhaCSV {
    QString Ordem;  // the date as a number and every element, each followed by TAB
    double Data = 0;
    QStringList Campos;  // elements 2 onwards
};

} // namespace

QString NomeHistoricoCSV(const QString& base, const QString& historico)
{
    const QString rel = caminhoRelativo(base, historico);
    if (rel.isEmpty())
        return {};
    QStringList partes = rel.split(QLatin1Char('\\'));
    const QString nome = QFileInfo(partes.takeLast()).completeBaseName() + QStringLiteral(".csv");
    if (!partes.isEmpty())
        partes.removeLast();  // the tab folder
    partes.prepend(PastaCSV);
    partes.append(nome);
    return QDir(base).filePath(partes.join(QLatin1Char('/')));
}

QByteArray TextoHistoricoCSV(const QString& base, const QString& historico)
{
    JsonDoc doc;
    if (CarregaTendencia(historico, doc) != TEstadoTendencia::Lido)
        return {};

    std::vector<TLinhaCSV> linhas;
    if (const Json* dados = membro(doc.root(), "Data"); dados && dados->is_array()) {
        linhas.reserve(dados->size());
        for (const Json& l : *dados) {
            if (!l.is_array() || l.empty())
                continue;
            const double data = DataDoElementoTendencia(l[0]);
            if (!(data > DataMinima))
                continue;
            TLinhaCSV linha;
            linha.Data = data;
            linha.Ordem = FloatToStr(data) + QLatin1Char('\t');
            linha.Campos.reserve(qsizetype(l.size()));
            for (size_t i = 1; i < l.size(); ++i) {
                const QString c = campo(l[i]);
                linha.Ordem += c + QLatin1Char('\t');
                if (i >= 2)
                    linha.Campos << c;
            }
            linhas.push_back(std::move(linha));
        }
    }
    if (linhas.empty())
        return {};
    std::stable_sort(linhas.begin(), linhas.end(), [](const TLinhaCSV& a, const TLinhaCSV& b) {
        return a.Ordem.compare(b.Ordem, Qt::CaseInsensitive) < 0;
    });

    const QString fim = QStringLiteral("\r\n");
    QString rel = caminhoRelativo(base, historico);
    rel.replace(QLatin1Char('\\'), QLatin1Char(','));
    QString t = QStringLiteral("Nome do Ponto=,") + rel + fim;
    const Json* bandas = membro(doc.root(), "Bandas");
    const auto cabecalho = [&](const char* rotulo, const char* chave) {
        const QString valores = arrayBandas(bandas, chave);
        if (!valores.isEmpty())
            t += QLatin1String(rotulo) + valores;
        t += fim;
    };
    cabecalho("Banda =,RPM,Temperatura,", "Nome");
    cabecalho("Alerta =, 0,0,", "Nivel1");
    cabecalho("Critico =,0,0,", "Nivel2");
    for (const TLinhaCSV& l : linhas) {
        t += DateTimeToStr(l.Data);
        for (QString c : l.Campos)
            t += QLatin1Char(',') + c.replace(QLatin1Char(','), QLatin1Char('.'));
        t += fim;
    }
    return paraWindows1252(t);
}

TResultadoCSV ExportaHistoricoCSV(const QString& base, const QString& historico, QString* erro)
{
    const QString nome = NomeHistoricoCSV(base, historico);
    if (nome.isEmpty())
        return TResultadoCSV::Vazio;
    const QByteArray texto = TextoHistoricoCSV(base, historico);
    if (texto.isEmpty())
        return TResultadoCSV::Vazio;
    if (!QDir().mkpath(QFileInfo(nome).path())) {
        if (erro)
            *erro = tr_("A pasta não pôde ser criada") + QLatin1Char(' ') + QDir::toNativeSeparators(QFileInfo(nome).path());
        return TResultadoCSV::Falhou;
    }
    return salvaAtomico(nome, texto, erro) ? TResultadoCSV::Escrito : TResultadoCSV::Falhou;
}

TExportacaoCSV ExportaPastaCSV(const QString& base, const QString& pasta, const std::function<bool()>& continua)
{
    TExportacaoCSV r;
    for (const TPastaArquivos& p : PastasDaArvore(pasta)) {
        for (const QString& arquivo : p.Arquivos) {
            if (!TemExtensao(arquivo, QStringLiteral(".HST9")))
                continue;
            if (continua && !continua()) {
                r.Interrompido = true;
                return r;
            }
            QString erro;
            switch (ExportaHistoricoCSV(base, arquivo, &erro)) {
            case TResultadoCSV::Escrito: ++r.Escritos; break;
            case TResultadoCSV::Vazio: break;
            case TResultadoCSV::Falhou: r.Falhas << RelativoBase(base, arquivo) + QStringLiteral(": ") + erro; break;
            }
        }
    }
    return r;
}

} // namespace koru
