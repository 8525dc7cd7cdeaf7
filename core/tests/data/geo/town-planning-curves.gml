<?xml version="1.0" encoding="UTF-8"?>
<!-- A town-planning zone whose outer ring is made of two line segments and one arc, with
     3D coordinates declared once on the polygon (heights dropped on reading). The arc runs from
     (1000 0) through (1035.355339 14.644661) to (1000 100): a half circle of radius 50 about
     (1000 50). Expected: 1 ring of 3 corners plus the densified arc (37 points), bounds 900..1050 x 0..100.
     Checked with ogrinfo: one CURVEPOLYGON Z of a COMPOUNDCURVE (two line parts and a
     CIRCULARSTRING); extent 900,0 - 1050,100. -->
<xplan:XPlanAuszug xmlns:xplan="http://www.xplanung.de/xplangml/5/4"
    xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="Gml_1">
  <gml:boundedBy>
    <gml:Envelope srsName="EPSG:25832">
      <gml:lowerCorner>900 0</gml:lowerCorner>
      <gml:upperCorner>1050 100</gml:upperCorner>
    </gml:Envelope>
  </gml:boundedBy>
  <gml:featureMember>
    <xplan:BP_BaugebietsTeilFlaeche gml:id="Gml_2">
      <!-- an earlier outline, kept by the editor as a comment:
      <gml:posList>0 0 1 1 2 2 0 0</gml:posList> -->
      <xplan:position>
        <gml:Polygon gml:id="Gml_3" srsName="EPSG:25832" srsDimension="3">
          <gml:exterior>
            <gml:Ring>
              <gml:curveMember>
                <gml:Curve gml:id="Gml_4">
                  <gml:segments>
                    <gml:LineStringSegment interpolation="linear">
                      <gml:posList>1000 100 12.5 900 100 12.5 900 0 12.5</gml:posList>
                    </gml:LineStringSegment>
                    <gml:LineStringSegment interpolation="linear">
                      <gml:posList>900 0 12.5 1000 0 12.5</gml:posList>
                    </gml:LineStringSegment>
                    <gml:Arc interpolation="circularArc3Points">
                      <gml:posList>1000 0 12.5 1035.355339 14.644661 12.5 1000 100 12.5</gml:posList>
                    </gml:Arc>
                  </gml:segments>
                </gml:Curve>
              </gml:curveMember>
            </gml:Ring>
          </gml:exterior>
        </gml:Polygon>
      </xplan:position>
    </xplan:BP_BaugebietsTeilFlaeche>
  </gml:featureMember>
</xplan:XPlanAuszug>
