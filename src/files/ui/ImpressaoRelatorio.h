#pragma once
// The report grid on paper (a printer, its preview or a PDF file): the grid's lines without
// the hidden path column, in the grid's font, colours and images, page by page, under a
// header with the title at the centre, the time at the left and the date at the right, and
// the page number at the bottom centre.
#include <QString>

class QDateTime;
class QFont;
class QPagedPaintDevice;

namespace koru {

class GradeRelatorio;

// The print panel's choices; all start checked, in landscape.
struct OpcoesImpressao {
    bool paisagem = true;   // "Paisagem", else "Retrato"
    bool hora = true;       // "Hora": the time at the top left
    bool data = true;       // "Data": the date at the top right
    bool paginas = true;    // "Numero de Páginas": the page number at the bottom centre
    bool borda = true;      // "Borda": single lines around the cells
    bool ajusta = true;     // "Ajustar à página": a grid wider than the page is shrunk to it
    bool centrado = true;   // "Centrado": the grid centred across the page
    int tamanhoCabecalho = 10;  // the header's font size (the preferences' table font size)
};

// "RELATÓRIO DE MEDIDAS DE VIBRAÇÕES - KORU OSTRELIN" (the first part translated).
QString TituloImpressao();

// Sets the device's orientation as the choices say.
void ConfiguraImpressao(QPagedPaintDevice& dispositivo, const OpcoesImpressao& opcoes);

// Paints the grid on the device, from its first page; returns the number of pages.
int ImprimeGrade(QPagedPaintDevice& dispositivo, const GradeRelatorio& grade, const QFont& fonte,
                 const OpcoesImpressao& opcoes, const QDateTime& agora);

} // namespace koru
