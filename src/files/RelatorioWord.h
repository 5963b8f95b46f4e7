#pragma once
// The word-processor report: a copy of a ".docx" template to which each point sent adds its
// table (machine, point, measurement kind), the chosen pictures (the machine's photo, the
// spectrum, the waveform, the trend, each chart with its caption), a status table (alarm state,
// diagnosis, recommendation) and a page break.
//
// The copy is "<template>_<YYMMDD_HHMMSS>.docx" beside the template, never over it; when the
// template's folder takes no file, it goes to the office files' private folder. It is written
// when the template is opened and again, atomically, after each point.
#include "platform/DocumentoDocx.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace koru {

class RelatorioWord {
public:
    // Reads the template and writes its first copy. False with a message when the template is
    // unreadable or no folder takes the copy; the report then stays closed.
    bool abre(const QString& modelo, const QDateTime& agora, QString* erro = nullptr);
    bool aberto() const { return m_doc.aberto() && !m_caminho.isEmpty(); }
    // The copy's path (kept after the report is finished).
    QString caminho() const { return m_caminho; }

    // The blocks of one point, in the order they are sent.
    void tabelaPonto(const QString& maquina, const QString& ponto, const QString& medida);
    // False when the picture is neither PNG nor JPEG (nothing is added).
    bool foto(const ImagemDocx& imagem);
    bool grafico(const ImagemDocx& imagem, const QString& legenda);
    void tabelaStatus(uint8_t alarmeFrame, const QString& diagnostico, const QString& recomendacao);
    void quebraPagina();
    // Writes the copy again; false with a message, the last version then kept.
    bool salva(QString* erro = nullptr) const;

    // The caption of a spectrum: "Espectro de " and the kind for envelope, acceleration and
    // velocity (norm index 0 to 2), nothing for another sensor.
    static QString legendaEspectro(int normaIndex);
    // "OK" below 2, "Alarme1" for 2, "Alarme2" above.
    static QString textoStatus(uint8_t alarmeFrame);

private:
    DocumentoDocx m_doc;
    QString m_caminho;
};

} // namespace koru
