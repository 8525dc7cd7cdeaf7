<?xml version="1.0" encoding="UTF-8"?>
<!-- WFS 1.1 GetFeature answer of a map server in Web-Mercator; the srsName is the
     epsg.xml# form. One building footprint with its closing point written twice (as some
     exporters do), one exterior with a CDATA-wrapped coordinate list.
     Expected: EPSG 3857, 2 rings of 4 points.
     Checked with ogrinfo: 2 polygons of 6 and 5 positions; extent -412300.5,4926500 -
     -412000,4926600.25. -->
<wfs:FeatureCollection xmlns:wfs="http://www.opengis.net/wfs"
    xmlns:gml="http://www.opengis.net/gml" xmlns:ms="http://mapserver.gis.umn.edu/mapserver"
    numberOfFeatures="2">
  <gml:featureMember>
    <ms:buildings fid="buildings.1">
      <ms:msGeometry>
        <gml:Polygon srsName="http://www.opengis.net/gml/srs/epsg.xml#3857">
          <gml:exterior>
            <gml:LinearRing>
              <gml:posList srsDimension="2">-412300.5 4926500.25 -412200.5 4926500.25 -412200.5 4926600.25 -412300.5 4926600.25 -412300.5 4926500.25 -412300.5 4926500.25</gml:posList>
            </gml:LinearRing>
          </gml:exterior>
        </gml:Polygon>
      </ms:msGeometry>
      <ms:name>Almac&#233;n &amp; taller</ms:name>
    </ms:buildings>
  </gml:featureMember>
  <gml:featureMember>
    <ms:buildings fid="buildings.2">
      <ms:msGeometry>
        <gml:Polygon srsName="http://www.opengis.net/gml/srs/epsg.xml#3857">
          <gml:exterior>
            <gml:LinearRing>
              <gml:posList srsDimension="2"><![CDATA[-412100 4926500 -412000 4926500 -412000 4926600 -412100 4926600 -412100 4926500]]></gml:posList>
            </gml:LinearRing>
          </gml:exterior>
        </gml:Polygon>
      </ms:msGeometry>
    </ms:buildings>
  </gml:featureMember>
</wfs:FeatureCollection>
