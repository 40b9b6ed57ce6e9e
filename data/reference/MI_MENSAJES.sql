-- The print program's messages: each one a code and a type ("GRV" a grave finding, which makes
-- the main program count the run as failed; "AVI" a warning; "MEN" a text of the program),
-- in Spanish and Basque. A finding's description is the message followed by its details, so
-- some texts end where the detail follows.
CREATE TABLE MI_MENSAJES (
    CODIGO TEXT(3) NOT NULL,
    TIPO TEXT(3) NOT NULL,
    DES_CAS TEXT(255) NOT NULL,
    DES_EUS TEXT(255) NOT NULL,
    PRIMARY KEY (TIPO, CODIGO)
);

INSERT INTO MI_MENSAJES VALUES ('005', 'GRV', 'El modelo de la declaración no es 110 ni 111. ', 'Aitorpenaren eredua ez da 110 ezta 111 ere. ');
INSERT INTO MI_MENSAJES VALUES ('006', 'GRV', 'El período no es válido para el modelo de la declaración.', 'Aldia ez da baliozkoa aitorpenaren eredurako.');
INSERT INTO MI_MENSAJES VALUES ('010', 'GRV', 'El NIF del declarante no es válido: ', 'Aitorpen-egilearen IFZ ez da baliozkoa: ');
INSERT INTO MI_MENSAJES VALUES ('012', 'GRV', 'El nombre de una persona física debe tener al menos tres palabras (apellidos y nombre).', 'Pertsona fisiko baten izenak gutxienez hiru hitz izan behar ditu (abizenak eta izena).');
INSERT INTO MI_MENSAJES VALUES ('013', 'GRV', 'El nombre de una persona física extranjera debe tener al menos dos palabras.', 'Atzerriko pertsona fisiko baten izenak gutxienez bi hitz izan behar ditu.');
INSERT INTO MI_MENSAJES VALUES ('023', 'GRV', 'La clave de la actividad principal no es válida: ', 'Jarduera nagusiaren gakoa ez da baliozkoa: ');
INSERT INTO MI_MENSAJES VALUES ('026', 'AVI', 'Falta el lugar o la fecha de la firma; se dejan en blanco.', 'Sinaduraren tokia edo data falta da; hutsik uzten dira.');
INSERT INTO MI_MENSAJES VALUES ('027', 'GRV', 'Los dígitos de control de la cuenta bancaria no son correctos.', 'Banku-kontuaren kontrol-digituak ez dira zuzenak.');
INSERT INTO MI_MENSAJES VALUES ('028', 'AVI', 'La fecha de la firma no es válida; se deja en blanco.', 'Sinaduraren data ez da baliozkoa; hutsik uzten da.');
INSERT INTO MI_MENSAJES VALUES ('030', 'GRV', 'El epígrafe de la actividad principal no es válido:', 'Jarduera nagusiaren epigrafea ez da baliozkoa:');
INSERT INTO MI_MENSAJES VALUES ('050', 'GRV', 'El registro no tiene un formato válido.', 'Erregistroak ez du formatu baliozkorik.');
INSERT INTO MI_MENSAJES VALUES ('051', 'GRV', 'El primer registro de la declaración no es del tipo R01.', 'Aitorpenaren lehen erregistroa ez da R01 motakoa.');
INSERT INTO MI_MENSAJES VALUES ('063', 'AVI', 'Hay importes consignados y el total a ingresar en cuenta es cero.', 'Zenbatekoak adierazi dira eta kontuan sartu beharreko guztizkoa zero da.');
INSERT INTO MI_MENSAJES VALUES ('067', 'AVI', 'Hay resultado del régimen simplificado sin importes que lo justifiquen.', 'Erregimen erraztuaren emaitza dago, hura justifikatzen duten zenbatekorik gabe.');
INSERT INTO MI_MENSAJES VALUES ('068', 'AVI', 'Hay importes del régimen simplificado sin resultado consignado.', 'Erregimen erraztuaren zenbatekoak daude, emaitzarik adierazi gabe.');
INSERT INTO MI_MENSAJES VALUES ('073', 'GRV', 'La deuda tributaria no puede ser negativa.', 'Zerga-zorra ezin da negatiboa izan.');
INSERT INTO MI_MENSAJES VALUES ('074', 'GRV', 'No se puede consignar a la vez un resultado a compensar y otro a ingresar.', 'Ezin da aldi berean konpentsatzeko emaitza eta sartzeko emaitza adierazi.');
INSERT INTO MI_MENSAJES VALUES ('075', 'AVI', 'Hay importes consignados sin resultado a compensar ni a ingresar.', 'Zenbatekoak adierazi dira konpentsatzeko edo sartzeko emaitzarik gabe.');
INSERT INTO MI_MENSAJES VALUES ('079', 'AVI', 'Hay importes a ingresar y la deuda tributaria es cero.', 'Sartzeko zenbatekoak daude eta zerga-zorra zero da.');
INSERT INTO MI_MENSAJES VALUES ('094', 'MEN', 'Inicio del proceso de impresión:', 'Inprimatze-prozesuaren hasiera:');
INSERT INTO MI_MENSAJES VALUES ('095', 'GRV', 'Falta un dato obligatorio: ', 'Derrigorrezko datu bat falta da: ');
INSERT INTO MI_MENSAJES VALUES ('098', 'MEN', 'La declaración se ha procesado correctamente.', 'Aitorpena behar bezala prozesatu da.');
INSERT INTO MI_MENSAJES VALUES ('099', 'MEN', 'La declaración no se ha procesado por completo.', 'Aitorpena ez da osorik prozesatu.');
INSERT INTO MI_MENSAJES VALUES ('100', 'GRV', 'La deuda tributaria no concuerda con los importes declarados.', 'Zerga-zorra ez dator bat aitortutako zenbatekoekin.');
INSERT INTO MI_MENSAJES VALUES ('106', 'GRV', 'El fichero para Internet supera el tamaño máximo permitido.', 'Interneterako fitxategiak onartutako gehieneko tamaina gainditzen du.');
INSERT INTO MI_MENSAJES VALUES ('107', 'GRV', 'No se ha podido generar el fichero para Internet.', 'Ezin izan da Interneterako fitxategia sortu.');
INSERT INTO MI_MENSAJES VALUES ('108', 'GRV', 'Las declaraciones del fichero para Internet no son todas del mismo ejercicio.', 'Interneterako fitxategiko aitorpenak ez dira denak ekitaldi berekoak.');
INSERT INTO MI_MENSAJES VALUES ('109', 'GRV', 'Las declaraciones del fichero para Internet no son todas del mismo período.', 'Interneterako fitxategiko aitorpenak ez dira denak aldi berekoak.');
INSERT INTO MI_MENSAJES VALUES ('110', 'GRV', 'El declarante está repetido en el fichero para Internet', 'Aitorpen-egilea errepikatuta dago Interneterako fitxategian');
INSERT INTO MI_MENSAJES VALUES ('111', 'MEN', 'El usuario ha cancelado el proceso.', 'Erabiltzaileak prozesua bertan behera utzi du.');
INSERT INTO MI_MENSAJES VALUES ('112', 'MEN', '¿Desea cancelar el proceso?', 'Prozesua bertan behera utzi nahi duzu?');
INSERT INTO MI_MENSAJES VALUES ('113', 'MEN', 'Generando el fichero para Internet...', 'Interneterako fitxategia sortzen...');
INSERT INTO MI_MENSAJES VALUES ('114', 'MEN', 'Fin del proceso.', 'Prozesuaren amaiera.');
INSERT INTO MI_MENSAJES VALUES ('115', 'MEN', 'Comprobando el formato de los registros...', 'Erregistroen formatua egiaztatzen...');
INSERT INTO MI_MENSAJES VALUES ('116', 'MEN', 'Comprobando los tipos de registro...', 'Erregistro motak egiaztatzen...');
INSERT INTO MI_MENSAJES VALUES ('117', 'MEN', 'Cargando la declaración...', 'Aitorpena kargatzen...');
INSERT INTO MI_MENSAJES VALUES ('118', 'MEN', 'Validando la declaración...', 'Aitorpena baliozkotzen...');
INSERT INTO MI_MENSAJES VALUES ('119', 'MEN', 'Generando el código de barras...', 'Barra-kodea sortzen...');
INSERT INTO MI_MENSAJES VALUES ('120', 'MEN', 'Añadiendo la declaración al fichero para Internet...', 'Aitorpena Interneterako fitxategira gehitzen...');
INSERT INTO MI_MENSAJES VALUES ('121', 'MEN', 'Imprimiendo la declaración...', 'Aitorpena inprimatzen...');
INSERT INTO MI_MENSAJES VALUES ('122', 'MEN', 'Ejemplar para la Administración', 'Administrazioarentzako alea');
INSERT INTO MI_MENSAJES VALUES ('123', 'MEN', 'Ejemplar para el interesado', 'Interesdunarentzako alea');
INSERT INTO MI_MENSAJES VALUES ('124', 'GRV', 'La declaración debe tener un único registro del tipo R05.', 'Aitorpenak R05 motako erregistro bakarra izan behar du.');
INSERT INTO MI_MENSAJES VALUES ('125', 'GRV', 'Error en los registros de la declaración: ', 'Errorea aitorpenaren erregistroetan: ');
INSERT INTO MI_MENSAJES VALUES ('128', 'MEN', 'Primer trimestre', 'Lehen hiruhilekoa');
INSERT INTO MI_MENSAJES VALUES ('129', 'MEN', 'Segundo trimestre', 'Bigarren hiruhilekoa');
INSERT INTO MI_MENSAJES VALUES ('130', 'MEN', 'Tercer trimestre', 'Hirugarren hiruhilekoa');
INSERT INTO MI_MENSAJES VALUES ('131', 'MEN', 'Cuarto trimestre', 'Laugarren hiruhilekoa');
INSERT INTO MI_MENSAJES VALUES ('140', 'MEN', 'Guardar como PDF', 'Gorde PDF gisa');
INSERT INTO MI_MENSAJES VALUES ('141', 'MEN', 'Documento PDF', 'PDF dokumentua');
INSERT INTO MI_MENSAJES VALUES ('142', 'MEN', 'Documento', 'Dokumentua');
INSERT INTO MI_MENSAJES VALUES ('143', 'MEN', 'Declaración y Liquidación', 'Aitorpena eta Likidazioa');
INSERT INTO MI_MENSAJES VALUES ('144', 'MEN', 'Archivo PDF', 'PDF fitxategia');
INSERT INTO MI_MENSAJES VALUES ('145', 'MEN', 'Hoja de presentación por Internet', 'Interneteko aurkezpen-orria');
INSERT INTO MI_MENSAJES VALUES ('146', 'MEN', 'Aceptar', 'Onartu');
INSERT INTO MI_MENSAJES VALUES ('147', 'MEN', 'Cancelar', 'Ezeztatu');
INSERT INTO MI_MENSAJES VALUES ('148', 'MEN', 'Sí', 'Bai');
INSERT INTO MI_MENSAJES VALUES ('149', 'MEN', 'No', 'Ez');
INSERT INTO MI_MENSAJES VALUES ('150', 'MEN', 'Anular', 'Eten');
INSERT INTO MI_MENSAJES VALUES ('151', 'MEN', 'Reintentar', 'Berriro saiatu');
INSERT INTO MI_MENSAJES VALUES ('152', 'MEN', 'Omitir', 'Ez ikusi');
INSERT INTO MI_MENSAJES VALUES ('153', 'GRV', 'El total de perceptores no coincide con la suma de las casillas.', 'Hartzaileen guztizkoa ez dator bat laukien baturarekin.');
INSERT INTO MI_MENSAJES VALUES ('154', 'GRV', 'El total de importes de las percepciones no coincide con la suma de las casillas.', 'Ordainketen zenbatekoen guztizkoa ez dator bat laukien baturarekin.');
INSERT INTO MI_MENSAJES VALUES ('155', 'GRV', 'El total de retenciones no coincide con la suma de las casillas.', 'Atxikipenen guztizkoa ez dator bat laukien baturarekin.');
INSERT INTO MI_MENSAJES VALUES ('156', 'GRV', 'La deuda tributaria no coincide con la suma de las casillas 36, 37 y 38.', 'Zerga-zorra ez dator bat 36, 37 eta 38 laukien baturarekin.');
INSERT INTO MI_MENSAJES VALUES ('157', 'GRV', 'El recargo es inferior al mínimo del cinco por ciento del total de retenciones.', 'Errekargua atxikipenen guztizkoaren ehuneko bosteko gutxienekoa baino txikiagoa da.');
INSERT INTO MI_MENSAJES VALUES ('158', 'GRV', 'Casilla no definida: ', 'Lauki definitu gabea: ');
INSERT INTO MI_MENSAJES VALUES ('159', 'GRV', 'El importe supera el máximo permitido en la casilla ', 'Zenbatekoak laukian onartutako gehienekoa gainditzen du: ');
INSERT INTO MI_MENSAJES VALUES ('163', 'GRV', 'El fichero para Internet supera el número máximo de declaraciones.', 'Interneterako fitxategiak aitorpenen gehieneko kopurua gainditzen du.');
INSERT INTO MI_MENSAJES VALUES ('180', 'MEN', 'Enero', 'Urtarrila');
INSERT INTO MI_MENSAJES VALUES ('181', 'MEN', 'Febrero', 'Otsaila');
INSERT INTO MI_MENSAJES VALUES ('182', 'MEN', 'Marzo', 'Martxoa');
INSERT INTO MI_MENSAJES VALUES ('183', 'MEN', 'Abril', 'Apirila');
INSERT INTO MI_MENSAJES VALUES ('184', 'MEN', 'Mayo', 'Maiatza');
INSERT INTO MI_MENSAJES VALUES ('185', 'MEN', 'Junio', 'Ekaina');
INSERT INTO MI_MENSAJES VALUES ('186', 'MEN', 'Julio', 'Uztaila');
INSERT INTO MI_MENSAJES VALUES ('187', 'MEN', 'Agosto', 'Abuztua');
INSERT INTO MI_MENSAJES VALUES ('188', 'MEN', 'Septiembre', 'Iraila');
INSERT INTO MI_MENSAJES VALUES ('189', 'MEN', 'Octubre', 'Urria');
INSERT INTO MI_MENSAJES VALUES ('190', 'MEN', 'Noviembre', 'Azaroa');
INSERT INTO MI_MENSAJES VALUES ('191', 'MEN', 'Diciembre', 'Abendua');
INSERT INTO MI_MENSAJES VALUES ('200', 'GRV', 'Las declaraciones del fichero para Internet no son todas del mismo modelo.', 'Interneterako fitxategiko aitorpenak ez dira denak eredu berekoak.');
INSERT INTO MI_MENSAJES VALUES ('201', 'MEN', 'Procesando la declaración', 'Aitorpena prozesatzen');
INSERT INTO MI_MENSAJES VALUES ('202', 'MEN', 'Sin domiciliación bancaria', 'Banku-helbideratzerik gabe');
INSERT INTO MI_MENSAJES VALUES ('203', 'GRV', 'La presentación por Internet no admite el aplazamiento ni el reconocimiento de deuda.', 'Interneteko aurkezpenak ez du onartzen ez gerorapenik ez zor-aitorpenik.');
INSERT INTO MI_MENSAJES VALUES ('204', 'MEN', 'Solicita aplazamiento o fraccionamiento', 'Gerorapena edo zatikapena eskatzen du');
INSERT INTO MI_MENSAJES VALUES ('205', 'MEN', 'Reconocimiento de deuda', 'Zor-aitorpena');
INSERT INTO MI_MENSAJES VALUES ('206', 'MEN', 'Declaración complementaria', 'Aitorpen osagarria');
INSERT INTO MI_MENSAJES VALUES ('207', 'GRV', 'El tipo de la casilla no es el esperado: ', 'Laukiaren mota ez da espero zena: ');
INSERT INTO MI_MENSAJES VALUES ('208', 'GRV', 'La extensión del fichero para Internet no corresponde al modelo de las declaraciones.', 'Interneterako fitxategiaren luzapena ez dator bat aitorpenen ereduarekin.');
INSERT INTO MI_MENSAJES VALUES ('209', 'MEN', 'El proceso ha terminado correctamente.', 'Prozesua behar bezala amaitu da.');
INSERT INTO MI_MENSAJES VALUES ('210', 'MEN', 'El proceso ha terminado con errores.', 'Prozesua erroreekin amaitu da.');
INSERT INTO MI_MENSAJES VALUES ('211', 'GRV', 'La deuda tributaria total no es correcta.', 'Zerga-zorraren guztizkoa ez da zuzena.');
INSERT INTO MI_MENSAJES VALUES ('213', 'AVI', 'La longitud del valor de la casilla no es la esperada:', 'Laukiaren balioaren luzera ez da espero zena:');
INSERT INTO MI_MENSAJES VALUES ('214', 'GRV', 'La declaración no tiene ningún importe consignado.', 'Aitorpenak ez du zenbatekorik adierazita.');
INSERT INTO MI_MENSAJES VALUES ('534', 'MEN', 'No se encuentra el fichero de datos de las declaraciones', 'Ez da aurkitzen aitorpenen datu-fitxategia');

-- Print program: the barcode of a return
INSERT INTO MI_MENSAJES VALUES ('215', 'GRV', 'No se ha podido generar el código de barras de la declaración: sus datos no caben en él.', 'Ezin izan da aitorpenaren barra-kodea sortu: bere datuak ez dira bertan sartzen.');

-- Print program: a filing run without a return to file
INSERT INTO MI_MENSAJES VALUES ('217', 'GRV', 'El fichero para Internet no contiene ninguna declaración.', 'Interneterako fitxategiak ez du aitorpenik.');

-- Print program: a print run whose printer's queue stopped taking its returns part-way ("%1" the
-- printer, "%2" the returns that reached its queue, "%3" every return of the run)
INSERT INTO MI_MENSAJES VALUES ('218', 'MEN', 'La impresión se ha detenido antes de terminar: la cola de la impresora ''%1'' no ha admitido todos los trabajos. Declaraciones que han llegado a ella: %2 de %3. Las demás no se han impreso por completo.', 'Inprimatzea amaitu aurretik gelditu da: ''%1'' inprimagailuaren ilarak ez ditu lan guztiak onartu. Bertara iritsi diren aitorpenak: %2, %3 guztietatik. Gainerakoak ez dira osorik inprimatu.');
