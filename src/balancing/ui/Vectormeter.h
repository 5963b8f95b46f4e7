#pragma once
// The polar vector display of one correction plane: rings, the rotor's correction positions, the
// acceptable residual as a target disc, the vector (or its split over the two positions next to
// it) and an optional ghost of a previous value. Its panels and fields are filled by the owner.
#include "balancing/DivisaoMassa.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

class QLineEdit;
class QSlider;
class QToolButton;

namespace koru {

// A text panel of the display, drawn classic (flat, sunken), "XP" (rounded) or as a gradient.
class TPainelVetor : public QLabel {
    Q_OBJECT
public:
    explicit TPainelVetor(QWidget* parent = nullptr);
    int VisualStyle() const { return m_estilo; }
    void setVisualStyle(int estilo);
    void setCor(const QColor& c);       // colour and gradient start
    void setCorFinal(const QColor& c);  // gradient stop
    QColor Cor() const { return m_cor; }

signals:
    void duploClique();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int m_estilo = 0;
    QColor m_cor = QColor(0x80, 0x80, 0x80), m_corFinal = QColor(0x80, 0x80, 0x80);
};

class TVectormeter : public QWidget {
    Q_OBJECT
public:
    enum class TUnitType { utAngle, utArc };

    explicit TVectormeter(QWidget* parent = nullptr);

    float Amplitude() const { return m_amplitude; }
    void setAmplitude(float v);
    float Phase() const { return m_phase; }          // whole degrees
    void setPhase(float v);
    float GhostAmplitude() const { return m_ghostAmplitude; }
    void setGhostAmplitude(float v);
    float GhostPhase() const { return m_ghostPhase; }
    void setGhostPhase(float v);
    bool Ghost() const { return m_ghost; }
    void setGhost(bool v);
    bool MassDivider() const { return m_massDivider; }
    void setMassDivider(bool v);
    bool InvertAngle() const { return m_invertAngle; }
    void setInvertAngle(bool v);
    int Divisions() const { return m_divisions; }
    void setDivisions(int v);                        // 3..360, others ignored
    int CircleDivisions() const { return m_circleDivisions; }
    void setCircleDivisions(int v);                  // 0..10, others ignored
    int FontSize() const { return m_fontSize; }
    void setFontSize(int v);
    int BorderOffset = 120;
    float TargetValue() const { return m_targetValue; }
    void setTargetValue(float v);
    int TargetLineWidth() const { return m_targetLineWidth; }
    void setTargetLineWidth(int v);
    QColor TargetLineColor() const { return m_targetLineColor; }
    void setTargetLineColor(const QColor& c);
    int LineWidth() const { return m_lineWidth; }
    void setLineWidth(int v);
    QColor LineColor() const { return m_lineColor; }
    void setLineColor(const QColor& c);
    QColor MarkColor() const { return m_markColor; }
    void setMarkColor(const QColor& c);
    QColor CorFundo() const { return m_fundo; }
    void setCorFundo(const QColor& c);               // the display, its plane and information panels
    float Scale() const { return m_scale; }
    void setScale(float v);
    float GhostScale = 1000;
    TUnitType UnitType() const { return m_unitType; }
    void setUnitType(TUnitType t);
    bool AutoScale() const { return m_autoScale; }
    void setAutoScale(bool v);
    bool ShowVelocidade() const { return m_showVelocidade; }
    void setShowVelocidade(bool v);
    float AngleDefasagem() const { return m_angleDefasagem; }
    void setAngleDefasagem(float v);

    // The smallest scale step above x (x of 1000000 or more: none, 0).
    static float PassoEscala(float x);
    // The text of a value label.
    static QString FormataRotulo(float v);

    // The split and the position numbers of the vector shown.
    float Mass1 = 0, Mass2 = 0;
    int Angle1 = 0, Angle2 = 0;
    float Arc = 0;
    int Arc1 = 0, Arc2 = 0;
    // Values held for the owner.
    float Velocidade = 0, Gramas = 0, Raio = 0;

    // The drawing as a picture.
    QImage CopyToBitmap();
    // Pop-up captions and the plane label in the language chosen now.
    void Traduz();

    QToolButton *ButtonInvertAngle, *ButtonArc, *ButtonMassDivider, *ButtonRight;
    TPainelVetor *PanelResidual, *PanelResultado, *PanelDivisor, *PanelPlano, *PanelVelocidade, *PanelInfo1, *PanelInfo2;
    QLineEdit *EditAmplitude, *EditFase;
    QSlider* TrackScale;
    QLabel* LabelScale;

    // The widget point of an angle at a fraction of the outer radius (for tests and markers).
    QPointF PontoPolar(float angulo, float fracao) const;

signals:
    void AmplitudeChange();
    void PhaseChange();
    void ScaleChange();
    void MassDividerChange();
    void DivisionsChange();
    void CircleDivisionsChange();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void atualizaDivisao();
    void dispoe();
    int alturaResultado() const;
    double larguraCirculo() const;
    QPointF centro() const;
    void desenhaMarcador(class QPainter& p, float angulo, float fracao, const QString& rotulo, bool cheio);

    float m_amplitude = 0, m_phase = 0, m_ghostAmplitude = 0, m_ghostPhase = 0;
    bool m_ghost = false, m_massDivider = false, m_invertAngle = false;
    int m_divisions = 8, m_circleDivisions = 5, m_fontSize = 0;
    float m_targetValue = 0;
    int m_targetLineWidth = 2, m_lineWidth = 1;
    QColor m_targetLineColor = Qt::red, m_lineColor = Qt::black, m_markColor = Qt::blue, m_fundo = QColor(0xF0, 0xF0, 0xF0);
    float m_scale = 1000;
    TUnitType m_unitType = TUnitType::utAngle;
    bool m_autoScale = true, m_showVelocidade = false;
    float m_angleDefasagem = 0;
    QLabel *m_captionAmp, *m_captionFase;
};

} // namespace koru
