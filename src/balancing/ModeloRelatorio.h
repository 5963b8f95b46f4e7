#pragma once
// Balance report templates (".RelBal"): the page, the report's variables and the items placed
// on the page, kept as a JSON document of our own; the rule a field name keeps to; and the one
// renderer that draws a template filled with values into any paint device (the preview, a PDF).
//
// Units: the page size and margins are millimetres; an item's geometry is in page pixels at
// 96 dpi measured from the top-left corner of the printable area (the page inside its
// margins), so "left 10, top 250" means the same on every device.
//
// Text boxes hold plain text with "[Name]" placeholders, drawn 2 px inside the box. A placeholder is replaced by the value
// of the variable of that name (names compared regardless of case); the values are plain text,
// never evaluated, and are not searched for placeholders again. A placeholder that names no
// variable stays as written.
//
// The document:
//   { "Formato": "RelBal", "Versao": 1,
//     "Pagina": { "Largura": 210, "Altura": 297, "Orientacao": "Retrato" | "Paisagem",
//                 "Margens": { "Esquerda": 10, "Topo": 10, "Direita": 10, "Base": 10 } },
//     "Variaveis": [ { "Nome": "Peso Rotor", "Categoria": " Balanceamento", "Valor": " " } ],
//     "Itens": [ { "Tipo": "Texto" | "Figura" | "Linha" | "Retangulo", "Nome": "...",
//                  "Esquerda": 10, "Topo": 250, "Largura": 120, "Altura": 40, ... } ] }
// Width and height are the portrait ones; "Paisagem" turns the page. Text items add "Texto",
// "Fonte", "Tamanho" (points), "Negrito", "Italico", "Alinhamento" ("Esquerda", "Centro",
// "Direita", "Justificado"), "Moldura", "Cor"; lines, rectangles and frames "CorLinha" and
// "Espessura" (px); rectangles "Preenchimento" (absent: none); pictures "Imagem" (the PNG or
// JPEG file's bytes in base64). Colours are "#rrggbb" (or "#aarrggbb"). A line runs from
// (Esquerda, Topo) to (Esquerda + Largura, Topo + Altura); its width and height may be
// negative.
#include "platform/AtomicSave.h"

#include <QByteArray>
#include <QColor>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

namespace koru {

// The two categories of the report's variables (a blank before the word).
inline const QString CategoriaBalanceamento = QStringLiteral(" Balanceamento");
inline const QString CategoriaDadosAdicionais = QStringLiteral(" Dados Adicionais");

// ---- Field names -----------------------------------------------------------------------------
// A name of an additional field becomes a key of the result file's [Dados Adicionais] and a
// variable of the report. It is taken trimmed and must not be empty, begin with ";", hold "=",
// "[", "]" or a line break, hold a character Windows-1252 cannot (the INI file's bytes), nor
// equal another name regardless of case (INI keys are compared so).
enum class FalhaNomeCampo { Nenhuma, Vazio, PontoEVirgula, Proibido, ForaWindows1252, Repetido };

// The rule for one trimmed name, without the comparison with other names.
FalhaNomeCampo VerificaNomeCampo(const QString& nome);

struct TNomesCampos {
    QStringList Aceitos;                              // trimmed, in order
    QVector<QPair<QString, FalhaNomeCampo>> Recusados;  // as given, with the broken rule
};
// Sorts names: each is trimmed; empty ones are left out silently when semVazios is true (else
// refused); a name breaking the rule, or equal regardless of case to one accepted before it,
// is refused.
TNomesCampos FiltraNomesCampos(const QStringList& nomes, bool semVazios = true);
// One message (translated) naming every refused name and the rule it broke; empty when none.
QString MensagemNomesCampos(const TNomesCampos& nomes);

// ---- The template ----------------------------------------------------------------------------
enum class OrientacaoPagina { Retrato, Paisagem };

struct TPaginaModelo {
    double Largura = 210, Altura = 297;   // mm, portrait (A4 by default)
    OrientacaoPagina Orientacao = OrientacaoPagina::Retrato;
    double MargemEsquerda = 10, MargemTopo = 10, MargemDireita = 10, MargemBase = 10;  // mm
    bool operator==(const TPaginaModelo&) const = default;
};

struct TVariavelModelo {
    QString Nome;
    QString Categoria = CategoriaBalanceamento;
    QString Valor;
    bool operator==(const TVariavelModelo&) const = default;
};

enum class TipoItemModelo { Texto, Figura, Linha, Retangulo };
enum class AlinhamentoTexto { Esquerda, Centro, Direita, Justificado };

struct TItemModelo {
    TipoItemModelo Tipo = TipoItemModelo::Texto;
    QString Nome;                     // "Logotipo", "Desenho", "Texto1", ...
    QRectF Geometria;                 // px at 96 dpi from the printable area's corner
    // Text boxes
    QString Texto;
    QString Fonte = QStringLiteral("Arial");
    double Tamanho = 10;              // points
    bool Negrito = false, Italico = false;
    AlinhamentoTexto Alinhamento = AlinhamentoTexto::Esquerda;
    bool Moldura = false;
    QColor Cor = QColor(Qt::black);   // text colour
    // Lines, rectangles and text frames
    QColor CorLinha = QColor(Qt::black);
    double Espessura = 1;             // px
    QColor Preenchimento;             // rectangles; invalid: no fill
    // Pictures: the bytes of a PNG or JPEG file
    QByteArray Imagem;
    bool operator==(const TItemModelo&) const = default;
};

class TModeloRelatorio {
public:
    TPaginaModelo Pagina;
    QVector<TVariavelModelo> Variaveis;
    QVector<TItemModelo> Itens;

    // The names of the variables of one category, in order.
    QStringList NomesDaCategoria(const QString& categoria) const;

    // The document's bytes, and a template from bytes (false with a reason, nothing changed,
    // when they are no template).
    QByteArray paraBytes() const;
    bool deBytes(const QByteArray& bytes, QString* erro = nullptr);

    // Reads a template file; on failure nothing changes, erro tells why and (unless the file
    // is missing) this template refuses to be saved over that file until aceitaSobrescrever().
    bool carrega(const QString& arquivo, QString* erro = nullptr);
    // Saves atomically; false with a message when the file could not be read or written.
    bool salva(const QString& arquivo, QString* erro = nullptr) const;
    void aceitaSobrescrever() { m_ilegivel.libera(); }

    // The same document (the page, the variables and the items).
    bool operator==(const TModeloRelatorio& o) const
    {
        return Pagina == o.Pagina && Variaveis == o.Variaveis && Itens == o.Itens;
    }

private:
    ArquivoIlegivel m_ilegivel;
};

// The bytes of a picture file as a template keeps them: PNG and JPEG files as they are, other
// pictures converted to PNG. False with a message when the file is no picture; tamanho gets its
// size in pixels.
bool ImagemParaModelo(const QString& arquivo, QByteArray* bytes, QSize* tamanho = nullptr,
                      QString* erro = nullptr);

// ---- The renderer ----------------------------------------------------------------------------
// The page layout of a template (size, orientation, margins), for a printer or PDF writer.
QPageLayout LayoutDaPagina(const TPaginaModelo& pagina);

// A text with its placeholders filled (see above); the names of placeholders that no variable
// has are added to desconhecidos, each once, as written.
QString PreencheTexto(const QString& texto, const QVector<TVariavelModelo>& variaveis,
                      QStringList* desconhecidos = nullptr);

// Draws the template's page with the variables' values. The painter is active on a device whose
// origin is the printable area's corner (a printer or PDF writer with the template's layout,
// not in full-page mode); its resolution gives the scale. Returns the unknown placeholders'
// names.
QStringList DesenhaRelatorio(QPainter& painter, const TModeloRelatorio& modelo,
                             const QVector<TVariavelModelo>& variaveis);

// Writes the filled template as a one-page PDF, atomically; false with a message when it could
// not be written (the previous file stays). desconhecidos gets the unknown placeholders' names.
bool ExportaPdf(const TModeloRelatorio& modelo, const QVector<TVariavelModelo>& variaveis,
                const QString& arquivo, QString* erro = nullptr, QStringList* desconhecidos = nullptr);

// The one warning (translated) naming the unknown placeholders; empty when there are none.
QString AvisoVariaveisDesconhecidas(const QStringList& desconhecidos);

} // namespace koru
