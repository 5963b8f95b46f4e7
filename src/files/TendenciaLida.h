#pragma once
// What the reports and the history export read of a trend document (".HST9"): the rows of
// "Data" in document order, each with its date and its elements, and the band set "Bandas".
//
// The document is parsed with simdjson straight from its bytes, without building its tree;
// only the band set becomes a tree. Whatever simdjson refuses (another encoding than UTF-8,
// half a surrogate pair, a number beyond its range, nesting deeper than the documents allow,
// no JSON at all) is read by JsonDoc instead, so that a document gives the same rows, texts
// and dates either way, and one that JsonDoc refuses is refused here too.
//
// The texts of the elements lie in the reader's own buffers, which it keeps from one document
// to the next: they hold until the next carrega().
#include "platform/JsonDoc.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace koru {

class TendenciaLida {
public:
    TendenciaLida();
    ~TendenciaLida();
    TendenciaLida(const TendenciaLida&) = delete;
    TendenciaLida& operator=(const TendenciaLida&) = delete;

    enum class Resultado {
        Lida,       // a JSON document (any root)
        NaoAbre,    // the file cannot be opened
        Ilegivel,   // opened, but unreadable or no JSON document
    };

    // One element of a row, as the document holds it.
    struct Elemento {
        enum class Tipo : std::uint8_t { Texto, Inteiro, SemSinal, Real, Logico, Nulo, Lista, Objeto };
        Tipo tipo = Tipo::Nulo;
        std::uint32_t tamanho = 0;  // the text's UTF-8 bytes
        union {
            const char* texto = nullptr;
            std::int64_t inteiro;
            std::uint64_t semSinal;
            double real;
            bool logico;
        };
        std::string_view utf8() const { return tipo == Tipo::Texto ? std::string_view(texto, tamanho) : std::string_view(); }
        // The element as JsonDoc::asString gives it (empty for null, lists and objects).
        QString comoTexto() const;
        // The number of the element's text as LeReal reads it (either separator), 0 when it
        // is none.
        double numero() const;
        // The element as a tree value (lists and objects empty).
        Json comoJson() const;
    };

    Resultado carrega(const QString& arquivo);

    // The root is an object; "Data" is there; "Data" is a list; "Data" and "Bode", where they
    // are there, are lists (the trend reader's test of a trend document).
    bool objeto() const { return m_objeto; }
    bool temDados() const { return m_temDados; }
    bool dadosSaoLista() const { return m_dadosLista; }
    bool ehTendencia() const { return m_objeto && (!m_temDados || m_dadosLista) && m_bodeOk; }
    // "Bandas" as a tree; null when there is none.
    const Json& bandas() const { return m_bandas; }

    // The rows of "Data" (none when it is no list).
    size_t linhas() const { return m_linhas.size(); }
    bool ehLista(size_t linha) const { return m_linhas[linha].lista; }
    size_t tamanho(size_t linha) const { return m_linhas[linha].tamanho; }
    // The date of element 0 as the trend reader takes it (DataDoElementoTendencia); 0 for a
    // row that is no list or is empty.
    double data(size_t linha) const { return m_linhas[linha].data; }
    // Element i of a row; a null element past its end.
    const Elemento& elemento(size_t linha, size_t i) const;
    // Element i's text as JsonDoc::asString gives it; empty past the row's end.
    QString texto(size_t linha, size_t i) const { return elemento(linha, i).comoTexto(); }

private:
    struct Linha {
        std::uint32_t inicio = 0, tamanho = 0;
        bool lista = false;
        double data = 0;
    };
    void limpa();
    bool leRapido();
    void leArvore(const JsonDoc& doc);
    void fechaLinha(Linha& l);

    bool m_objeto = false, m_temDados = false, m_dadosLista = false, m_bodeOk = true;
    bool m_diasDiretos = true;  // day numbers read without the date reader (DataDoTextoTendencia)
    Json m_bandas;
    std::vector<Linha> m_linhas;
    std::vector<Elemento> m_elementos;
    struct Analisador;
    std::unique_ptr<Analisador> m_analisador;  // simdjson's parser and its document
    JsonDoc m_doc;  // the tree, when the document was read through JsonDoc (texts point into it)
};

// The date of a trend row's element 0 given as a text, as DataDoElementoTendencia takes it:
// the day numbers the program writes are read directly, any other text as that function does.
double DataDoTextoTendencia(std::string_view utf8);

} // namespace koru
