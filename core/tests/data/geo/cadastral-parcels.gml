<?xml version="1.0" encoding="UTF-8"?>
<!-- Cadastral parcels as published by a national cadastre (INSPIRE CP, GML 3.2).
     Expected: 3 parcels, 4 rings (parcel 2 has one hole); points per ring after dropping the
     closing point: 4, 5, 4 (hole), 3.
     Checked with ogrinfo (GDAL 3.6): 3 features; rings of 5, 6+5 (hole), 4 positions
     closing points included; extent 440000,4474000 - 440250.5,4474180. -->
<gml:FeatureCollection xmlns:gml="http://www.opengis.net/gml/3.2"
    xmlns:cp="http://inspire.ec.europa.eu/schemas/cp/4.0"
    xmlns:xlink="http://www.w3.org/1999/xlink"
    gml:id="ES.SDGC.CP">
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.SDGC.CP.9872023VH5797S">
      <cp:areaValue uom="m2">10000</cp:areaValue>
      <cp:geometry>
        <gml:MultiSurface gml:id="MultiSurface_1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_1" srsName="http://www.opengis.net/def/crs/EPSG/0/25830">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2" count="5">440000.00 4474000.00 440100.00 4474000.00 440100.00 4474100.00 440000.00 4474100.00 440000.00 4474000.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:label>23</cp:label>
    </cp:CadastralParcel>
  </gml:featureMember>
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.SDGC.CP.9872024VH5797S">
      <cp:geometry>
        <gml:MultiSurface gml:id="MultiSurface_2" srsName="urn:ogc:def:crs:EPSG::25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_2">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">440100.00 4474000.00 440250.50 4474000.00 440250.50 4474080.25 440175.00 4474120.00 440100.00 4474100.00 440100.00 4474000.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                  <gml:interior>
                    <gml:LinearRing>
                      <gml:posList srsDimension="2">440150.00 4474030.00 440150.00 4474060.00 440180.00 4474060.00 440180.00 4474030.00 440150.00 4474030.00</gml:posList>
                    </gml:LinearRing>
                  </gml:interior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:label>24</cp:label>
    </cp:CadastralParcel>
  </gml:featureMember>
  <gml:featureMember>
    <cp:CadastralParcel gml:id="ES.SDGC.CP.9872025VH5797S">
      <cp:geometry>
        <gml:MultiSurface gml:id="MultiSurface_3" srsName="EPSG:25830">
          <gml:surfaceMember>
            <gml:Surface gml:id="Surface_3">
              <gml:patches>
                <gml:PolygonPatch>
                  <gml:exterior>
                    <gml:LinearRing>
                      <gml:posList>440000.00 4474100.00 440100.00 4474100.00 440050.00 4474180.00 440000.00 4474100.00</gml:posList>
                    </gml:LinearRing>
                  </gml:exterior>
                </gml:PolygonPatch>
              </gml:patches>
            </gml:Surface>
          </gml:surfaceMember>
        </gml:MultiSurface>
      </cp:geometry>
      <cp:label>25</cp:label>
    </cp:CadastralParcel>
  </gml:featureMember>
</gml:FeatureCollection>
