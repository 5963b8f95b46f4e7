#pragma once
// Word-processor documents (".docx") made from a template: the template's package is read into
// memory (never extracted), blocks are appended at the end of its body, before the body's last
// section properties, so the template's own text stays first; each save writes the whole
// package again, atomically.
//
//   DocumentoDocx doc;
//   doc.abreModelo("Modelo.docx", &erro);
//   doc.adicionaTabela({{celulaTexto("Máquina:", true), celulaTexto("M1")}});  // rows of cells
//   doc.adicionaImagem({bytesPng, QSize(800, 400)});
//   doc.adicionaQuebraPagina();
//   doc.salva("Modelo_240310_090000.docx", &erro);
//
// Texts are escaped; characters XML cannot hold are dropped, a tab and a line break become
// the format's own. Tables have their own borders (a template's table styles are not needed).
// Pictures are PNG or JPEG files, stored with their relationship and content type.
#include "platform/ArquivoZip.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace koru {

struct TrechoDocx {
    QString texto;
    bool negrito = false;
};

// A PNG or JPEG file (told by its bytes) and its size in pixels, shown at 96 pixels per inch,
// narrowed to the page's text width (or the cell's).
struct ImagemDocx {
    QByteArray dados;
    QSize pixels;
};

// One table cell: a paragraph of runs, after its picture when it has one.
struct CelulaDocx {
    QList<TrechoDocx> trechos;
    std::optional<ImagemDocx> imagem;
};
inline CelulaDocx celulaTexto(const QString& texto, bool negrito = false) { return {{{texto, negrito}}, std::nullopt}; }
inline CelulaDocx celulaImagem(const ImagemDocx& imagem) { return {{}, imagem}; }

class DocumentoDocx {
public:
    DocumentoDocx();
    ~DocumentoDocx();
    DocumentoDocx(const DocumentoDocx&) = delete;
    DocumentoDocx& operator=(const DocumentoDocx&) = delete;

    // Reads the template. False, with a message in erro, when it is no readable ".docx" (no
    // package, no "word/document.xml" with a body or no content types, bounds passed); the
    // document then stays as it was.
    bool abreModelo(const QString& caminho, QString* erro = nullptr);
    bool aberto() const;

    // Blocks added at the end of the body, in order. A picture that is neither PNG nor JPEG
    // (by its bytes) is refused: false and nothing added.
    void adicionaParagrafo(const QList<TrechoDocx>& trechos = {});
    bool adicionaImagem(const ImagemDocx& imagem);
    // Rows of cells; every row is given as many cells as the longest one. A cell whose picture
    // is refused stays empty (false returned, the table added).
    bool adicionaTabela(const QList<QList<CelulaDocx>>& linhas);
    void adicionaQuebraPagina();

    // A picture the document takes: PNG or JPEG bytes and a size.
    static bool imagemAceita(const ImagemDocx& imagem);

    // Writes the package at caminho, replacing the file there (through a temporary file renamed
    // into place). False with a message; the previous file is then as it was.
    bool salva(const QString& caminho, QString* erro = nullptr) const;

    // The package as it would be written (for tests and checks).
    QList<EntradaZip> entradas() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

} // namespace koru
